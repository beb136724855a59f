// The page's side of the web backend (declared in WebGlue.h), linked into the module as an emscripten
// library. Everything here runs on the browser's main thread and returns at once; what takes time
// (decoding a picture or a sound, a fetch, IndexedDB) reports back through the module's tt_on_*
// entry points between frames.

var TumbletapGlue = {
  $TT: {
    assets: '/assets/',
    canvas: null,          // the top canvas: the events, and the user interface (or everything in 2D)
    ctx: null,
    gl: null,              // the sprites through WebGL on the canvas below (TT.glSprites), when it works
    uiCopy: null,          // the last frame's user-interface records, drawn on the top canvas
    widths: null,          // text id -> font key -> its width in pixels (TT.textWidth)
    glyphs: null,          // the numbers' glyphs, rasterised once (TT.glyphText)
    glyphsOn: true,        // numbers from the glyphs (off: every text through fillText, for comparing)
    uiDirty: true,
    measure: null,
    strings: [''],
    // Maps and sets are made in tt_page_init: the library's objects are copied into the module as text.
    images: null,          // asset path -> {img, ready, failed}
    sizesSeen: null,       // asset|tint|size -> {frame, frames}: frames it was asked for without a copy
    bitmaps: null,         // asset|tint|size -> {canvas, used, bytes}: the 2D canvas's copies
    bitmapBytes: 0,
    bitmapLimit: 12 * 1024 * 1024,  // the interface's copies (with WebGL; without, all: 32 MiB)
    sharp: null,           // asset|tint -> the largest exact copy chosen in the textures, {key, w, h}
    sharpBitmaps: null,    // the same among the 2D canvas's copies (a tile is also an objective's icon)
    frame: 0,
    drawing: false,        // inside tt_draw
    // What the drawing did since the page started (Module.probe.memory): copies made inside a frame
    // and between frames, pictures whose decoding a frame started, interface redraws (whole or
    // clipped), texts laid out and drawn by fillText (uiTexts) and numbers drawn from their glyphs
    // (uiNumbers), texts whose width was measured, glyphs rasterised at a size, colour and phase.
    counts: {copiesInFrame: 0, copiesAhead: 0, decodesInFrame: 0, uiWhole: 0, uiClipped: 0, uiTexts: 0,
             uiNumbers: 0, textsMeasured: 0, glyphsMade: 0},
    inFrame: [],           // the last of those copies and decodes inside frames, with their milliseconds
    madeInFrame: function(what, since) {
      if (TT.inFrame.length >= 100) TT.inFrame.shift();
      TT.inFrame.push(what + (since ? ' ' + (performance.now() - since).toFixed(1) + ' ms' : ''));
    },
    warned: null,
    lastFont: '',
    // Font assets the game names, and the family the page loaded for each (index.html).
    fonts: {'': 'Comfortaa', 'fonts/Comfortaa-Bold.ttf': 'Comfortaa', 'fonts/DejaVuSans.ttf': 'DejaVu Sans'},
    fetches: null,
    inLevel: false,
    interactive: false,    // a screen with buttons has been shown
    historyBacks: 0,       // popstates of the page's own history.back(), not the player's
    syncing: false,
    syncAgain: false,

    call: function(name) {
      var f = Module['_' + name];
      return f.apply(null, Array.prototype.slice.call(arguments, 1));
    },
    // Calls an entry point with strings copied into the module's memory for the call.
    callWithStrings: function(name, before, strings, after) {
      var pointers = strings.map(function(text) {
        var size = lengthBytesUTF8(text) + 1;
        var p = _malloc(size);
        stringToUTF8(text, p, size);
        return p;
      });
      try {
        TT.call.apply(null, [name].concat(before, pointers, after || []));
      } finally {
        pointers.forEach(function(p) { _free(p); });
      }
    },
    warnOnce: function(text) {
      if (!TT.warned.has(text)) {
        TT.warned.add(text);
        console.warn(text);
      }
    },
    family: function(fontAsset) {
      var family = TT.fonts[fontAsset];
      if (family === undefined) {
        TT.warnOnce('Font not found: ' + fontAsset + '; the default font is used');
        family = TT.fonts[''];
      }
      return '"' + family + '", "DejaVu Sans", sans-serif';
    },
    resize: function() {
      var canvas = TT.canvas;
      var ratio = window.devicePixelRatio || 1;
      var width = Math.max(1, Math.round(canvas.clientWidth * ratio));
      var height = Math.max(1, Math.round(canvas.clientHeight * ratio));
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        if (TT.gl) {
          TT.gl.canvas.width = width;
          TT.gl.canvas.height = height;
        }
        TT.lastFont = '';
        TT.uiDirty = true;
        return true;
      }
      return false;
    },
    // The canvas's place on the page and the safe-area insets (CSS pixels), read once after each
    // resize: reading them makes the browser lay the page out, which every frame cannot afford.
    layoutBox: function() {
      if (!TT.box) {
        if (!TT.safeProbe) {
          var probe = document.createElement('div');
          probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;left:0;top:0;' +
              'padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) ' +
              'env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)';
          document.body.appendChild(probe);
          TT.safeProbe = probe;
        }
        var style = getComputedStyle(TT.safeProbe);
        var insets = ['paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft'].map(function(side) {
          return parseFloat(style[side]) || 0;
        });
        var r = TT.canvas.getBoundingClientRect();
        TT.box = {rect: {left: r.left, top: r.top, width: r.width, height: r.height}, insets: insets};
      }
      return TT.box;
    },
    isLevelEntry: function() { return !!(history.state && history.state.tumbletap === 'level'); },
    historyLevelEntry: function() {
      try {
        if (!TT.isLevelEntry()) history.pushState({tumbletap: 'level'}, '');
      } catch (e) {}
    },
    pointer: function(phase, event) {
      var rect = TT.layoutBox().rect;
      var x = (event.clientX - rect.left) * (TT.canvas.width / Math.max(1, rect.width));
      var y = (event.clientY - rect.top) * (TT.canvas.height / Math.max(1, rect.height));
      TT.call('tt_on_pointer', phase, event.pointerId | 0, x, y, event.pointerType === 'mouse' ? 1 : 0,
              event.button | 0);
    },
    install: function() {
      var canvas = TT.canvas;
      var stop = function(event) { if (event.cancelable) event.preventDefault(); };
      canvas.addEventListener('pointerdown', function(event) {
        stop(event);
        TT.unlockAudio();
        try { canvas.setPointerCapture(event.pointerId); } catch (e) {}
        TT.pointer(0, event);
      }, {passive: false});
      canvas.addEventListener('pointermove', function(event) { stop(event); TT.pointer(1, event); }, {passive: false});
      canvas.addEventListener('pointerup', function(event) {
        stop(event);
        TT.unlockAudio();
        TT.pointer(2, event);
      }, {passive: false});
      canvas.addEventListener('pointercancel', function(event) { TT.pointer(3, event); });
      // The wheel in notches, up positive: a notch is 100 pixels or 3 lines of the page's own scrolling.
      canvas.addEventListener('wheel', function(event) {
        stop(event);
        var per = event.deltaMode === 1 ? 3 : (event.deltaMode === 2 ? 0.1 : 100);
        TT.call('tt_on_wheel', -event.deltaX / per, -event.deltaY / per);
      }, {passive: false});
      // No scrolling, zooming, pull-to-refresh, long-press menu or selection on the game.
      ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'dblclick'].forEach(function(name) {
        canvas.addEventListener(name, stop, {passive: false});
      });
      ['contextmenu', 'selectstart', 'dragstart'].forEach(function(name) {
        document.addEventListener(name, stop, {passive: false});
      });
      var keep = {F5: true, F11: true, F12: true};
      window.addEventListener('keydown', function(event) {
        TT.unlockAudio();
        if (event.ctrlKey || event.metaKey || event.altKey || keep[event.code]) return;
        // Tab moves through the accessible layer's buttons; Enter and Space press the focused one.
        if (TT.a11yKey(event)) return;
        event.preventDefault();
        if (!event.repeat) TT.callWithStrings('tt_on_key', [1], [event.code]);
        if (event.key && event.key.length === 1) TT.callWithStrings('tt_on_text', [], [event.key]);
      });
      window.addEventListener('keyup', function(event) {
        if (event.ctrlKey || event.metaKey || event.altKey || keep[event.code]) return;
        if (TT.a11yKey(event)) return;
        TT.callWithStrings('tt_on_key', [0], [event.code]);
      });
      window.addEventListener('blur', function() { TT.call('tt_on_focus_lost'); });
      document.addEventListener('visibilitychange', function() {
        var visible = document.visibilityState !== 'hidden';
        if (TT.audio.context && TT.audio.unlocked) {
          if (visible) TT.audio.context.resume(); else TT.audio.context.suspend();
        }
        TT.call('tt_on_visibility', visible ? 1 : 0);
      });
      // The browser's back button (Android's back gesture) in a level is the game's Escape: it opens
      // the pause dialog, or closes it when it is up, and the page stays. The level's own entry of the
      // history is put back each time; out of a level, back leaves the page as usual.
      window.addEventListener('popstate', function() {
        if (TT.historyBacks > 0) {
          --TT.historyBacks;
          return;
        }
        if (!TT.inLevel) return;
        // A level opened from a link goes back where it came from (the game says whether it was one).
        if (Module['_tt_guest_back'] && Module['_tt_guest_back']()) return;
        TT.historyLevelEntry();
        TT.callWithStrings('tt_on_key', [1], ['Escape']);
        TT.callWithStrings('tt_on_key', [0], ['Escape']);
      });
      var resized = function() {
        TT.box = null;
        if (TT.resize()) TT.call('tt_on_resize');
      };
      window.addEventListener('resize', resized);
      window.addEventListener('orientationchange', resized);
      if (window.ResizeObserver) new ResizeObserver(resized).observe(canvas);
    },

    // [SECTION] the accessible layer
    // Real buttons over the canvas's buttons, for the keyboard and screen readers (the canvas takes the
    // touches and the mouse as before), and a live region for what the game announces.
    a11y: null,            // the layer's element
    a11yButtons: null,     // object id -> its button element
    a11yOrder: [],
    safeProbe: null,
    a11yKey: function(event) {
      if (event.code === 'Tab') return true;
      var target = event.target;
      var onButton = target && target.parentNode === TT.a11y && target.tagName === 'BUTTON';
      return onButton && (event.code === 'Enter' || event.code === 'NumpadEnter' || event.code === 'Space');
    },
    a11yLayer: function() {
      if (TT.a11y) return TT.a11y;
      var layer = document.getElementById('a11y');
      if (!layer) {
        layer = document.createElement('div');
        layer.id = 'a11y';
        document.body.appendChild(layer);
      }
      TT.a11y = layer;
      TT.a11yButtons = new Map();
      return layer;
    },
    a11yPlace: function(element, x, y, width, height) {
      var rect = TT.layoutBox().rect;
      var sx = rect.width / Math.max(1, TT.canvas.width), sy = rect.height / Math.max(1, TT.canvas.height);
      var left = (rect.left + x * sx) + 'px', top = (rect.top + y * sy) + 'px';
      var w = Math.max(1, width * sx) + 'px', h = Math.max(1, height * sy) + 'px';
      // Only what moved is written: a write here makes the browser lay the page out again.
      if (element.style.left !== left) element.style.left = left;
      if (element.style.top !== top) element.style.top = top;
      if (element.style.width !== w) element.style.width = w;
      if (element.style.height !== h) element.style.height = h;
    },
    announce: function(text) {
      var region = document.getElementById('announce');
      if (!region) return;
      // The same line twice is still read: the region is emptied first.
      region.textContent = '';
      setTimeout(function() { region.textContent = text; }, 30);
    },

    // [SECTION] work between frames
    // Jobs that would cost a frame its time (decoding a picture, drawing a copy) wait here and run when
    // the browser is idle between frames, a few milliseconds at a time (also when a busy page gives
    // it no idle time for a while); each key is queued once. By rank: pictures a level can show to
    // decode (cheap, and a frame that meets one undecoded makes it then), then copies, then the rest
    // of the game's pictures to decode (a level's copies do not wait behind every pack's), then sounds.
    laterQueues: null,     // by rank: key -> job, in the order queued
    laterAsked: false,
    laterFirst: null,      // keys queued ahead of their rank
    // `first`: ahead of what waits in its rank (a level's own pictures before the rest of the game's).
    later: function(key, job, rank, first) {
      var queues = TT.laterQueues;
      var at = rank || 0;
      if (first) {
        // After the jobs queued first before it, in their order.
        queues.forEach(function(queue) { queue.delete(key); });
        var jobs = Array.from(queues[at]), lead = 0;
        while (lead < jobs.length && TT.laterFirst.has(jobs[lead][0])) ++lead;
        jobs.splice(lead, 0, [key, job]);
        queues[at] = new Map(jobs);
        TT.laterFirst.add(key);
      } else if (queues.some(function(queue) { return queue.has(key); })) {
        return;
      } else {
        queues[at].set(key, job);
      }
      TT.askIdle();
    },
    laterCount: function() {
      return TT.laterQueues.reduce(function(sum, queue) { return sum + queue.size; }, 0);
    },
    askIdle: function() {
      if (TT.laterAsked || TT.laterCount() === 0) return;
      TT.laterAsked = true;
      var run = function(deadline) {
        TT.laterAsked = false;
        var spare = deadline && deadline.timeRemaining ? deadline.timeRemaining() : 0;
        var end = performance.now() + Math.max(spare, deadline && !deadline.didTimeout ? 0 : 3);
        do {
          var queue = TT.laterQueues.find(function(q) { return q.size > 0; });
          var first = queue.entries().next().value;
          queue.delete(first[0]);
          TT.laterFirst.delete(first[0]);
          first[1]();
        } while (TT.laterCount() > 0 && performance.now() < end);
        TT.askIdle();
      };
      if (window.requestIdleCallback) requestIdleCallback(run, {timeout: 200});
      else setTimeout(run, 16);
    },
    // Once the menu is up: every picture of the game is decoded ahead, so none is first decoded in
    // the middle of play (and shown a few frames late); the pictures a board shows (tiles, super
    // elements, effects) also get a copy of a size class above the board's tiles, which a first
    // appearance is drawn from, scaled, while its exact copy waits for the next idle moment.
    ahead: function() {
      // The interface's and the board's own pictures first, the packs' tiles last.
      var rank = function(name) { return ['ui', 'effects', 'super'].indexOf(name) + 1 || 4; };
      var walk = function(folder) {
        FS.readdir(TT.assets + folder).sort(function(a, b) { return rank(a) - rank(b); }).forEach(function(name) {
          if (name === '.' || name === '..') return;
          var path = folder + name;
          var mode = FS.stat(TT.assets + path).mode;
          if (FS.isDir(mode)) walk(path + '/');
          else if (/\.(svg|png)$/i.test(name)) TT.later('image ' + path, function() { TT.image(path, true); }, 2);
        });
      };
      try {
        walk('');
      } catch (e) {}
    },
    // A picture a level can show, at the size it shows it (device pixels): decoded first of what
    // waits, then copied exactly (and, for a board-sized one, at the size class above it, which a
    // scale animation draws from), so its first appearance makes no copy in the frame. Copies ahead
    // keep within three quarters of the texture budget (TT.glRoom) or the canvas cache's limit; the
    // interface's (`forInterface`: copies for its 2D canvas) within that limit, which a frame may
    // pass for a while. A picture larger than a copy may be is copied at that size, as a frame
    // would copy it (TT.choose).
    pictureAhead: function(path, width, height, tint, forInterface) {
      var toGl = !!TT.gl && !forInterface;
      var limit = toGl ? TT.gl.pageSize - 2 : 2048;
      if (Math.max(width, height) > limit) {
        var fit = limit / Math.max(width, height);
        width *= fit;
        height *= fit;
      }
      var w = Math.round(width), h = Math.round(height), longest = Math.max(w, h);
      if (!/\.(svg|png)$/i.test(path) || w < 1 || h < 1) return;
      if (!forInterface) TT.listed.add(path);
      var family = path + '|' + tint;
      var has = toGl ? TT.glHas : TT.hasBitmap;
      var room = TT.bitmapLimit * (forInterface ? 1 : 3 / 4);
      var make = function(key, cw, ch) {
        var entry = TT.images.get(path);
        if (has(key) || !entry || !entry.ready) return false;
        if (toGl) {
          if (TT.gl.lost || !TT.glMake(TT.gl, key, entry.img, cw, ch, tint, true)) return false;
        } else {
          if (TT.bitmapBytes + cw * ch * 4 > room) return false;
          TT.makeBitmap(key, entry.img, cw, ch, tint);
        }
        return true;
      };
      var exact = function() {
        var key = family + '|' + w + 'x' + h;
        if (make(key, w, h)) TT.madeSharp(family, {key: key, w: w, h: h}, has);
        if (toGl && has(key)) TT.boardShown(path, longest);
      };
      var step = Math.pow(2, Math.ceil(Math.log2(longest)));
      var sized = function() {
        var key = family + '|' + step;
        var made = {key: key, w: Math.max(1, Math.ceil(w * step / longest)), h: Math.max(1, Math.ceil(h * step / longest))};
        if (make(key, made.w, made.h)) TT.madeSharp(family, made, has);
      };
      // Keyed by the copy: the same picture listed at another size or tint (a pressed button, a super
      // element as a tile's icon and as its hint badge) queues its own copies too.
      TT.later('image ' + family + '|' + w + 'x' + h, function() {
        var entry = TT.image(path, true);
        // Every exact copy first; the size classes after them, while the budget lasts.
        var queue = function() {
          TT.later('ahead ' + family + '|' + w + 'x' + h, exact, 1, true);
          if (longest <= 256 && step > longest) TT.later('ahead ' + family + '|' + step, sized, 1);
        };
        if (entry.ready) queue();
        else (entry.then = entry.then || []).push(queue);
      }, 0, true);
    },
    // The class copy of a board's picture (white, as the board draws them: the packs whose tiles
    // were shown, the super elements, the effects), queued once it is decoded; the class follows
    // the tiles' size (the power of two above the largest exact copy of a tile drawn so far).
    boardClass: 0,
    boardPacks: null,      // 'packs/NAME/' of the packs shown
    listed: null,          // the pictures levels said they can show
    onBoard: function(path) {
      // Once levels have listed their pictures (TT.pictureAhead), only those.
      if (TT.listed.size > 0) return TT.listed.has(path);
      if (/^(super|effects)\//.test(path)) return true;
      var pack = /^packs\/[^\/]+\//.exec(path);
      return !!pack && TT.boardPacks.has(pack[0]);
    },
    classCopy: function(path, entry) {
      var state = TT.gl;
      if (!state || !TT.boardClass || !entry.ready || !TT.onBoard(path)) return;
      var family = path + '|' + 0xFFFFFF;
      var key = family + '|' + TT.boardClass;
      if (TT.sharp.has(family)) return;
      TT.later(key, function() {
        if (TT.glHas(key) || TT.sharp.has(family) || state.lost) return;
        var longest = Math.max(entry.img.width, entry.img.height, 1);
        var w = Math.max(1, Math.ceil(entry.img.width * TT.boardClass / longest));
        var h = Math.max(1, Math.ceil(entry.img.height * TT.boardClass / longest));
        if (TT.glMake(state, key, entry.img, w, h, 0xFFFFFF, true)) TT.sharp.set(family, {key: key, w: w, h: h});
      }, 1);
    },
    // A tile was drawn exactly at `size`: its pack's pictures and the others a board shows get their
    // class copies when the class or the packs grew.
    boardShown: function(path, size) {
      var pack = /^packs\/[^\/]+\//.exec(path);
      if (!pack || size > 256) return;
      var sizeClass = Math.pow(2, Math.ceil(Math.log2(size)));
      if (sizeClass <= TT.boardClass && TT.boardPacks.has(pack[0])) return;
      TT.boardClass = Math.max(TT.boardClass, sizeClass);
      TT.boardPacks.add(pack[0]);
      TT.images.forEach(function(entry, at) { TT.classCopy(at, entry); });
    },

    // [SECTION] pictures
    // The picture's entry, its decoding started the first time it is asked for. A frame that asks
    // before it is decoded is drawn again once it is; one decoded ahead (TT.ahead) draws nothing.
    image: function(path, ahead) {
      var entry = TT.images.get(path);
      if (entry) {
        if (!entry.ready && !ahead) entry.wanted = true;
        return entry;
      }
      entry = {img: null, ready: false, failed: false, wanted: !ahead};
      TT.images.set(path, entry);
      if (TT.drawing) {
        ++TT.counts.decodesInFrame;
        TT.madeInFrame('decode ' + path);
      }
      var data;
      try {
        data = FS.readFile(TT.assets + path);
      } catch (e) {
        entry.failed = true;
        TT.warnOnce('Image not found or unreadable: ' + path);
        return entry;
      }
      var type = /\.svg$/i.test(path) ? 'image/svg+xml' : 'image/png';
      var url = URL.createObjectURL(new Blob([data], {type: type}));
      var img = new Image();
      img.onload = function() {
        entry.img = img;
        entry.ready = true;
        if (entry.wanted) TT.call('tt_on_redraw');
        TT.classCopy(path, entry);
        (entry.then || []).forEach(function(then) { then(); });
        entry.then = null;
      };
      img.onerror = function() {
        entry.failed = true;
        TT.warnOnce('Image not found or unreadable: ' + path);
      };
      img.src = url;
      return entry;
    },
    tintOf: function(r, g, b) {
      return ((r * 255) | 0) * 65536 + ((g * 255) | 0) * 256 + ((b * 255) | 0);
    },
    // Which copy of a picture, tinted, to draw at `width` x `height` device pixels: {key, w, h}, the
    // copy's key and size. A copy of exactly the shown size is copied to the screen pixel for pixel,
    // which costs a fifth of a scaled one; it is made the first time a picture is shown, and for
    // another size once that size has been asked for three frames in a row. A size that changes from
    // frame to frame (a scale tween, a landing's squash) is drawn scaled from a copy already made:
    // the picture's largest exact copy when that is at least as large, else a copy whose longest side
    // is the next power of two, made once and kept (or, when that is not there, the largest exact
    // copy scaled up by at most a quarter); so an animation that has run once makes no new copies.
    // When a size holds and there is such a copy to draw from, the exact copy is made between frames
    // (`later(key, w, h)`) and the other drawn scaled meanwhile. No copy is larger than `limit` pixels
    // on its longest side (the WebGL pages: larger pictures are the backgrounds and the fader, smooth
    // by nature, drawn scaled up). `has(key)` says whether a copy is cached.
    choose: function(path, width, height, tint, has, limit, later) {
      var longest = Math.max(width, height, 1);
      if (longest > limit) {
        width = width * limit / longest;
        height = height * limit / longest;
        longest = limit;
      }
      var w = Math.max(1, Math.round(width)), h = Math.max(1, Math.round(height));
      var family = path + '|' + tint;
      var exact = family + '|' + w + 'x' + h;
      if (has(exact)) return {key: exact, w: w, h: h};
      var sharp = TT.sharpOf(has).get(family);
      var held = false;
      if (sharp && has(sharp.key)) {
        var seen = TT.sizesSeen.get(exact);
        if (!seen) {
          seen = {frame: TT.frame, frames: 1};
          TT.sizesSeen.set(exact, seen);
        } else if (seen.frame !== TT.frame) {
          // Frames in a row: a size an easing passes slowly is not one that holds.
          seen.frames = seen.frame === TT.frame - 1 ? seen.frames + 1 : 1;
          seen.frame = TT.frame;
        }
        held = seen.frames >= 3;
        var sharpest = Math.max(sharp.w, sharp.h);
        var step = Math.min(limit, Math.pow(2, Math.ceil(Math.log2(longest))));
        var stepped = {key: family + '|' + step, w: Math.max(1, Math.ceil(width * step / longest)),
                       h: Math.max(1, Math.ceil(height * step / longest))};
        // What is there to draw from: the sharp copy when it is as large, the size class when it was
        // made, else the sharp copy when it is scaled up by at most a quarter (a panel's entrance
        // overshooting its size, which would otherwise make a copy of twice its size in the frame).
        var from = sharpest >= longest ? sharp : (has(stepped.key) ? stepped : (sharpest * 1.25 >= longest ? sharp : null));
        if (!held) return from || stepped;
        if (later && from) {
          later(exact, w, h);
          return from;
        }
        TT.sizesSeen.delete(exact);
      }
      var made = {key: exact, w: w, h: h};
      TT.madeSharp(family, made, has);
      return made;
    },
    // A new exact copy of the family is the one to draw scaled from when it is the largest. Each
    // store (`has`: the textures' or the 2D canvas's) has its own: a picture drawn in both would
    // otherwise name a copy the other cannot draw, and a frame would make the copy again.
    madeSharp: function(family, made, has) {
      var sharps = TT.sharpOf(has), sharp = sharps.get(family);
      if (!sharp || !has(sharp.key) || Math.max(made.w, made.h) >= Math.max(sharp.w, sharp.h)) sharps.set(family, made);
    },
    sharpOf: function(has) { return has === TT.hasBitmap ? TT.sharpBitmaps : TT.sharp; },
    // Draws the picture tinted into `canvas`, resized to w x h.
    rasterise: function(canvas, img, w, h, tint) {
      var context = canvas.getContext('2d');
      if (canvas.width !== w || canvas.height !== h) {
        canvas.width = w;  // (which clears it)
        canvas.height = h;
      } else {
        context.globalCompositeOperation = 'source-over';
        context.clearRect(0, 0, w, h);
      }
      context.drawImage(img, 0, 0, w, h);
      if (tint !== 0xFFFFFF) {
        // Multiply by the tint, then keep the picture's own alpha.
        context.globalCompositeOperation = 'multiply';
        context.fillStyle = 'rgb(' + (tint >> 16) + ',' + ((tint >> 8) & 255) + ',' + (tint & 255) + ')';
        context.fillRect(0, 0, w, h);
        context.globalCompositeOperation = 'destination-in';
        context.drawImage(img, 0, 0, w, h);
        context.globalCompositeOperation = 'source-over';
      }
    },
    // The picture's cached canvas for the 2D canvas (the interface, or everything without WebGL).
    bitmap: function(path, width, height, r, g, b) {
      var entry = TT.image(path);
      if (!entry.ready) return null;
      var tint = TT.tintOf(r, g, b);
      var copy = TT.choose(path, width, height, tint, TT.hasBitmap, 2048, function(key, w, h) {
        TT.later(key, function() {
          if (TT.bitmaps.has(key) || !entry.ready) return;
          TT.makeBitmap(key, entry.img, w, h, tint);
          TT.madeSharp(path + '|' + tint, {key: key, w: w, h: h}, TT.hasBitmap);
        }, 1);
      });
      var cached = TT.bitmaps.get(copy.key);
      if (cached) {
        cached.used = TT.frame;
        return cached.canvas;
      }
      return TT.makeBitmap(copy.key, entry.img, copy.w, copy.h, tint);
    },
    makeBitmap: function(key, img, w, h, tint) {
      var since = performance.now();
      var canvas = document.createElement('canvas');
      TT.rasterise(canvas, img, w, h, tint);
      ++TT.counts[TT.drawing ? 'copiesInFrame' : 'copiesAhead'];
      if (TT.drawing) TT.madeInFrame('canvas ' + key, since);
      TT.bitmaps.set(key, {canvas: canvas, used: TT.frame, bytes: w * h * 4});
      TT.bitmapBytes += w * h * 4;
      return canvas;
    },
    hasBitmap: function(key) { return TT.bitmaps.has(key); },
    // Draws `bitmap` into the rectangle; a copy of the rectangle's own size lands on whole pixels.
    blit: function(ctx, bitmap, x, y, w, h) {
      if (bitmap.width === Math.round(w) && bitmap.height === Math.round(h)) {
        ctx.drawImage(bitmap, Math.round(x), Math.round(y));
      } else {
        ctx.drawImage(bitmap, x, y, w, h);
      }
    },
    // Copies not drawn for a while go, the least recently drawn first, until the cache is within
    // three quarters of its limit; what the current frame drew stays.
    trimBitmaps: function() {
      if (TT.bitmapBytes <= TT.bitmapLimit) return;
      var entries = Array.from(TT.bitmaps.entries()).sort(function(a, b) { return a[1].used - b[1].used; });
      for (var i = 0; i < entries.length && TT.bitmapBytes > TT.bitmapLimit * 3 / 4; ++i) {
        if (entries[i][1].used === TT.frame) break;
        TT.bitmaps.delete(entries[i][0]);
        TT.bitmapBytes -= entries[i][1].bytes;
      }
    },
    endFrame: function() {
      TT.drawing = false;
      TT.captureNow();
      if ((TT.frame & 15) === 0) TT.trimBitmaps();
      if ((TT.frame & 63) === 0) {
        TT.sizesSeen.clear();
        if (TT.sharp.size > 4096) TT.sharp.clear();
        if (TT.sharpBitmaps.size > 4096) TT.sharpBitmaps.clear();
        if (TT.gl) TT.glTrim(TT.gl);
      }
    },
    // What the drawing holds: the WebGL texture pages (and pictures too large for one) with their
    // bytes, and the cached canvases with theirs (the numbers' glyphs among them; the largest named:
    // a full-screen one is a fault); earlyDraws: how often a frame drew the sprites it had listed so
    // that a page could be emptied; waiting: the jobs queued for idle time.
    memory: function() {
      var textures = 0, textureBytes = 0, canvases = 0, canvasBytes = 0, largest = 0;
      if (TT.gl) {
        textures = TT.gl.pages.length + TT.gl.single.length;
        textureBytes = TT.glBytes(TT.gl);
      }
      TT.bitmaps.forEach(function(entry) {
        ++canvases;
        canvasBytes += entry.bytes;
        largest = Math.max(largest, entry.bytes);
      });
      var glyphBytes = TT.glyphs.bytes;
      canvases += TT.glyphs.count;
      canvasBytes += glyphBytes;
      return {textures: textures, textureBytes: textureBytes, canvases: canvases, canvasBytes: canvasBytes,
              largestCanvasBytes: largest, screenBytes: TT.canvas.width * TT.canvas.height * 4,
              webgl: !!TT.gl, contextLost: !!(TT.gl && TT.gl.lost), contextLosses: TT.gl ? TT.gl.losses : 0,
              contextRestores: TT.gl ? TT.gl.restores : 0, copiesDrawn: TT.gl ? TT.gl.drawn : 0,
              pagesEmptied: TT.gl ? TT.gl.emptied : 0, earlyDraws: TT.gl ? TT.gl.flushes : 0,
              copiesInFrame: TT.counts.copiesInFrame,
              copiesAhead: TT.counts.copiesAhead, decodesInFrame: TT.counts.decodesInFrame,
              uiWhole: TT.counts.uiWhole, uiClipped: TT.counts.uiClipped, uiTexts: TT.counts.uiTexts,
              uiNumbers: TT.counts.uiNumbers, textsMeasured: TT.counts.textsMeasured,
              glyphsMade: TT.counts.glyphsMade, glyphBytes: glyphBytes,
              waiting: TT.laterCount(), inFrame: TT.inFrame.slice()};
    },
    // A copy of the picture as shown, made right after the next frame is drawn (the WebGL canvas
    // keeps no picture once the browser has shown it).
    capture: function() {
      return new Promise(function(resolve) {
        TT.captures.push(resolve);
        TT.call('tt_on_redraw');
      });
    },
    captureNow: function() {
      if (TT.captures.length === 0) return;
      var copy = document.createElement('canvas');
      copy.width = TT.canvas.width;
      copy.height = TT.canvas.height;
      var context = copy.getContext('2d');
      if (TT.gl && !TT.gl.lost) context.drawImage(TT.gl.canvas, 0, 0);
      context.drawImage(TT.canvas, 0, 0);
      var waiting = TT.captures;
      TT.captures = [];
      waiting.forEach(function(resolve) { resolve(copy); });
    },
    colour: function(r, g, b) {
      return 'rgb(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ')';
    },

    // [SECTION] sprites through WebGL
    // With every tile moving, drawing the sprites with the 2D canvas costs the main thread most of a
    // frame (the browser rasterises it there when it has no GPU); through WebGL the main thread only
    // lists quads and the pictures are drawn elsewhere. The same copies as the 2D path (exactly the
    // shown size, tinted) are packed into texture pages of 1024 x 1024, added as they are needed up
    // to a budget (TT.glBudget); past it the page drawn least recently is emptied and used again. A
    // copy is drawn once on a scratch canvas and lives only in its texture (a copy that a page
    // loses is drawn again when it is next shown). The drawing buffer is not kept after the browser
    // shows it (keeping it costs a full-screen copy each frame): TT.capture reads the picture.
    glVertex: 'attribute vec2 p; attribute vec3 t; uniform vec2 screen; varying vec3 v;' +
              'void main() { v = t; gl_Position = vec4(p.x / screen.x * 2.0 - 1.0, 1.0 - p.y / screen.y * 2.0, 0.0, 1.0); }',
    glFragment: 'precision mediump float; uniform sampler2D picture; varying vec3 v;' +
                'void main() { gl_FragColor = texture2D(picture, v.xy) * v.z; }',
    glBudget: 32 * 1024 * 1024,
    glSetup: function(canvas) {
      var gl = null;
      try {
        gl = canvas.getContext('webgl', {alpha: false, antialias: false, depth: false, stencil: false,
                                         premultipliedAlpha: true, preserveDrawingBuffer: false});
      } catch (e) {}
      if (!gl) return null;
      var state = {gl: gl, canvas: canvas, program: null, buffer: null, screen: null, pages: [], single: [],
                   copies: new Map(), shown: new Map(), scratch: document.createElement('canvas'),
                   pageSize: Math.min(1024, gl.getParameter(gl.MAX_TEXTURE_SIZE)),
                   vertices: new Float32Array(30 * 256), lost: false, losses: 0, restores: 0, drawn: 0, emptied: 0,
                   flushes: 0, flush: null};
      if (!TT.glBuild(state)) return null;
      canvas.addEventListener('webglcontextlost', function(event) {
        event.preventDefault();  // asks the browser to give the context back
        state.lost = true;
        ++state.losses;
        TT.warnOnce('The graphics context was lost; the game waits for it to come back');
      });
      canvas.addEventListener('webglcontextrestored', function() {
        // Every texture went with the old context: the copies are drawn again as they are shown.
        state.pages = [];
        state.single = [];
        state.copies = new Map();
        state.shown = new Map();
        state.lost = !TT.glBuild(state);
        if (!state.lost) ++state.restores;
        TT.uiDirty = true;
        TT.call('tt_on_redraw');
      });
      return state;
    },
    glBuild: function(state) {
      var gl = state.gl;
      var shader = function(type, text) {
        var made = gl.createShader(type);
        gl.shaderSource(made, text);
        gl.compileShader(made);
        return gl.getShaderParameter(made, gl.COMPILE_STATUS) ? made : null;
      };
      var vertex = shader(gl.VERTEX_SHADER, TT.glVertex), fragment = shader(gl.FRAGMENT_SHADER, TT.glFragment);
      if (!vertex || !fragment) return false;
      var program = gl.createProgram();
      gl.attachShader(program, vertex);
      gl.attachShader(program, fragment);
      gl.linkProgram(program);
      if (!gl.getProgramParameter(program, gl.LINK_STATUS)) return false;
      gl.useProgram(program);
      state.program = program;
      state.screen = gl.getUniformLocation(program, 'screen');
      state.buffer = gl.createBuffer();
      gl.bindBuffer(gl.ARRAY_BUFFER, state.buffer);
      var p = gl.getAttribLocation(program, 'p'), t = gl.getAttribLocation(program, 't');
      gl.enableVertexAttribArray(p);
      gl.enableVertexAttribArray(t);
      gl.vertexAttribPointer(p, 2, gl.FLOAT, false, 20, 0);
      gl.vertexAttribPointer(t, 3, gl.FLOAT, false, 20, 8);
      gl.enable(gl.BLEND);
      gl.blendFunc(gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, true);
      return true;
    },
    glBytes: function(state) {
      var bytes = 0;
      state.pages.concat(state.single).forEach(function(page) { bytes += page.bytes; });
      return bytes;
    },
    glPage: function(state, width, height) {
      var gl = state.gl;
      var texture = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, texture);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, width, height, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      return {texture: texture, width: width, height: height, bytes: width * height * 4, x: 0, y: 0, shelf: 0,
              generation: 1, used: TT.frame};
    },
    glDrop: function(state, page) {
      state.gl.deleteTexture(page.texture);
      page.generation++;
      state.single.splice(state.single.indexOf(page), 1);
    },
    // Room for a copy of w x h: {page, x, y}. Pages fill in shelves with a gap of two pixels. A new
    // page that would pass the budget first frees the pictures of their own not drawn this frame,
    // then takes the page drawn least recently, emptied. When every page was drawn this frame, what
    // the frame listed so far is drawn first (`state.flush`, set while sprites are listed), so a
    // page can be emptied all the same and the budget is never passed.
    // Between frames (`spare`: work ahead, not needed now) nothing is emptied and copies stay within
    // three quarters of the budget, so a frame that meets new pictures still has pages to take
    // before it would have to pass the budget: null when the copy does not fit so.
    glRoom: function(state, w, h, spare) {
      var size = state.pageSize, page = null;
      var fits = function(at) {
        if (at.x + w + 2 > size) return at.y + at.shelf + h + 2 <= size;
        return at.y + h + 2 <= size;
      };
      var free = function(bytes) {
        var old = state.single.filter(function(single) { return single.used !== TT.frame; });
        old.sort(function(a, b) { return a.used - b.used; });
        while (old.length > 0 && TT.glBytes(state) + bytes > TT.glBudget) TT.glDrop(state, old.shift());
        return TT.glBytes(state) + bytes <= TT.glBudget;
      };
      var within = function(bytes) { return TT.glBytes(state) + bytes <= TT.glBudget * 0.75; };
      if (w + 2 > size || h + 2 > size) {
        if (spare && !within(w * h * 4)) return null;
        free(w * h * 4);
        page = TT.glPage(state, w, h);  // larger than a page: a texture of its own
        state.single.push(page);
        return {page: page, x: 0, y: 0};
      }
      page = state.pages[state.pages.length - 1];
      if (!page || !fits(page)) {
        if (spare && !within(size * size * 4)) return null;
        if (free(size * size * 4) || state.pages.length === 0) {
          page = TT.glPage(state, size, size);
        } else {
          var oldest = null;
          state.pages.forEach(function(at) {
            if (at.used !== TT.frame && (!oldest || at.used < oldest.used)) oldest = at;
          });
          if (!oldest && state.flush) {
            state.flush();
            ++state.flushes;
            oldest = state.pages[0];
          }
          if (oldest) {
            state.pages.splice(state.pages.indexOf(oldest), 1);
            page = oldest;
            page.x = page.y = page.shelf = 0;
            page.generation++;  // its copies are gone
            ++state.emptied;
          } else {
            page = TT.glPage(state, size, size);  // this one frame needs more than the budget
          }
        }
        state.pages.push(page);
      }
      if (page.x + w + 2 > size) {
        page.x = 0;
        page.y += page.shelf;
        page.shelf = 0;
      }
      var room = {page: page, x: page.x, y: page.y};
      page.x += w + 2;
      page.shelf = Math.max(page.shelf, h + 2);
      return room;
    },
    glHas: function(key) {
      var copy = TT.gl.copies.get(key);
      return !!copy && copy.generation === copy.page.generation;
    },
    // Where the picture's copy (TT.choose) is in the textures ({page, w, h, u0, v0, u1, v1}), drawn
    // and put there when it is not; null while the picture is not decoded.
    glCopy: function(state, path, width, height, r, g, b) {
      var entry = TT.image(path);
      if (!entry.ready) return null;
      var tint = TT.tintOf(r, g, b);
      var choice = TT.choose(path, width, height, tint, TT.glHas, state.pageSize - 2, function(key, w, h) {
        TT.later(key, function() {
          if (TT.glHas(key) || state.lost || !entry.ready) return;
          if (TT.glMake(state, key, entry.img, w, h, tint, true)) {
            TT.madeSharp(path + '|' + tint, {key: key, w: w, h: h}, TT.glHas);
          }
        }, 1);
      });
      var copy = state.copies.get(choice.key);
      if (!copy || copy.generation !== copy.page.generation) {
        copy = TT.glMake(state, choice.key, entry.img, choice.w, choice.h, tint);
        if (/\|\d+x\d+$/.test(choice.key)) TT.boardShown(path, Math.max(choice.w, choice.h));
      }
      copy.page.used = TT.frame;
      return copy;
    },
    // Draws the copy and puts it in a page; between frames (`spare`) null where it does not fit.
    glMake: function(state, key, img, w, h, tint, spare) {
      var room = TT.glRoom(state, w, h, spare);
      if (!room) return null;
      var since = performance.now();
      TT.rasterise(state.scratch, img, w, h, tint);
      ++state.drawn;
      ++TT.counts[TT.drawing ? 'copiesInFrame' : 'copiesAhead'];
      var page = room.page, gl = state.gl;
      gl.bindTexture(gl.TEXTURE_2D, page.texture);
      gl.texSubImage2D(gl.TEXTURE_2D, 0, room.x, room.y, gl.RGBA, gl.UNSIGNED_BYTE, state.scratch);
      if (TT.drawing) TT.madeInFrame('texture ' + key, since);
      var copy = {page: page, generation: page.generation, w: w, h: h, u0: room.x / page.width,
                  v0: room.y / page.height, u1: (room.x + w) / page.width, v1: (room.y + h) / page.height};
      state.copies.set(key, copy);
      if (state.copies.size > 8192) {
        // Keys of copies that are gone: dropped now and then so the map stays small.
        state.copies.forEach(function(old, k) {
          if (old.generation !== old.page.generation) state.copies.delete(k);
        });
        state.shown = new Map();
      }
      return copy;
    },
    // Pictures with a texture of their own that have not been drawn for five seconds give it back.
    glTrim: function(state) {
      state.single.filter(function(page) { return TT.frame - page.used > 300; })
          .forEach(function(page) { TT.glDrop(state, page); });
    },
    // Draws the sprite records of `d` (from record index `first`, `count` of them) on the WebGL canvas.
    glSprites: function(d, first, count) {
      var state = TT.gl, gl = state.gl;
      if (state.lost) return;
      gl.viewport(0, 0, state.canvas.width, state.canvas.height);
      gl.clearColor(d[0], d[1], d[2], 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
      if (state.vertices.length < count * 30) state.vertices = new Float32Array(count * 30 * 2);
      var v = state.vertices, at = 0, runs = [], texture = null, runStart = 0;
      // The quads listed so far, drawn now: a page they use may then be emptied for a new copy.
      state.flush = function() {
        if (texture !== null) runs.push(texture, runStart, at / 5 - runStart);
        TT.glDrawRuns(state, v, at, runs);
        at = 0;
        runs = [];
        texture = null;
        runStart = 0;
      };
      for (var n = 0, i = first; n < count; ++n, i += 12) {
        var w = d[i + 3], h = d[i + 4];
        // Most sprites show the copy they showed last frame: found by numbers, no strings made.
        var tint = TT.tintOf(d[i + 8], d[i + 9], d[i + 10]);
        var sizes = state.shown.get(tint * 8192 + d[i]);
        var size = Math.round(w) * 16384 + Math.round(h);
        var slot = sizes ? sizes.get(size) : undefined;
        if (slot && slot.generation === slot.page.generation) {
          slot.page.used = TT.frame;
        } else {
          slot = TT.glCopy(state, TT.strings[d[i]], w, h, d[i + 8], d[i + 9], d[i + 10]);
          if (!slot) continue;
          if (slot.w * 16384 + slot.h === size && d[i] < 8192) {
            if (!sizes) state.shown.set(tint * 8192 + d[i], sizes = new Map());
            sizes.set(size, slot);
          }
        }
        if (slot.page.texture !== texture) {
          if (texture !== null) runs.push(texture, runStart, at / 5 - runStart);
          texture = slot.page.texture;
          runStart = at / 5;
        }
        var a = d[i + 11], turn = d[i + 5], fx = d[i + 6], fy = d[i + 7], cx = d[i + 1], cy = d[i + 2];
        var ax, ay, bx, by, ex, ey, gx, gy;  // corners: top left, top right, bottom left, bottom right
        if (turn === 0 && fx > 0 && fy > 0) {
          var x0 = cx - w / 2, y0 = cy - h / 2, x1, y1;
          if (slot.w === Math.round(w) && slot.h === Math.round(h)) {
            x0 = Math.round(x0);  // a copy of the shown size lands on whole pixels, as in 2D
            y0 = Math.round(y0);
            x1 = x0 + slot.w;
            y1 = y0 + slot.h;
          } else {
            x1 = x0 + w;
            y1 = y0 + h;
          }
          ax = ex = x0; bx = gx = x1; ay = by = y0; ey = gy = y1;
        } else {
          var c = Math.cos(turn), s = Math.sin(turn), hw = w / 2, hh = h / 2;
          var px = function(dx, dy) { return c * fx * dx - s * fy * dy + cx; };
          var py = function(dx, dy) { return s * fx * dx + c * fy * dy + cy; };
          ax = px(-hw, -hh); ay = py(-hw, -hh); bx = px(hw, -hh); by = py(hw, -hh);
          ex = px(-hw, hh); ey = py(-hw, hh); gx = px(hw, hh); gy = py(hw, hh);
        }
        var u0 = slot.u0, v0 = slot.v0, u1 = slot.u1, v1 = slot.v1;
        v[at++] = ax; v[at++] = ay; v[at++] = u0; v[at++] = v0; v[at++] = a;
        v[at++] = bx; v[at++] = by; v[at++] = u1; v[at++] = v0; v[at++] = a;
        v[at++] = ex; v[at++] = ey; v[at++] = u0; v[at++] = v1; v[at++] = a;
        v[at++] = bx; v[at++] = by; v[at++] = u1; v[at++] = v0; v[at++] = a;
        v[at++] = gx; v[at++] = gy; v[at++] = u1; v[at++] = v1; v[at++] = a;
        v[at++] = ex; v[at++] = ey; v[at++] = u0; v[at++] = v1; v[at++] = a;
      }
      state.flush();
      state.flush = null;
    },
    glDrawRuns: function(state, v, at, runs) {
      if (at === 0) return;
      var gl = state.gl;
      gl.useProgram(state.program);
      gl.uniform2f(state.screen, state.canvas.width, state.canvas.height);
      gl.bindBuffer(gl.ARRAY_BUFFER, state.buffer);
      gl.bufferData(gl.ARRAY_BUFFER, v.subarray(0, at), gl.STREAM_DRAW);
      for (var r = 0; r < runs.length; r += 3) {
        gl.bindTexture(gl.TEXTURE_2D, runs[r]);
        gl.drawArrays(gl.TRIANGLES, runs[r + 1], runs[r + 2]);
      }
    },
    // The width of text `textId` in font asset `fontId` at `size` pixels, measured once; found by
    // numbers, so the look-ups of every frame make no strings.
    textWidth: function(textId, fontId, size) {
      var byFont = TT.widths.get(textId);
      if (byFont === undefined) {
        if (TT.widths.size > 4096) TT.widths.clear();
        byFont = new Map();
        TT.widths.set(textId, byFont);
      }
      var fontKey = size * 65536 + fontId;
      var width = byFont.get(fontKey);
      if (width === undefined) {
        TT.measure.font = size + 'px ' + TT.family(TT.strings[fontId] || '');
        width = TT.measure.measureText(TT.strings[textId] || '').width;
        byFont.set(fontKey, width);
        ++TT.counts.textsMeasured;
      }
      return width;
    },

    // A number (a score counting up, the moves, an objective's count, a "+N") is drawn glyph by
    // glyph from copies rasterised once per font, size and colour, so a new number is neither laid
    // out nor measured. The browser places each glyph of a fillText at the nearest quarter pixel
    // across (and on a whole pixel down): each glyph is rasterised at the four quarter phases as it
    // is needed, and the digits' advances and kerning pairs (the shipped font's digits are
    // proportional and kerned) come from measureText once each, so every glyph lands where
    // fillText puts it. Each glyph has a small canvas of its own, written once: a canvas drawn from
    // and then written again would be copied whole by the browser to keep what was drawn from it.
    glyphChars: '0123456789+,/ ',
    glyphLimit: 4 * 1024 * 1024,  // the glyphs' canvases, in bytes; past it they start over
    // Draws of a font and size before its numbers come from glyphs: a size met in passing (a "+N"
    // growing in) costs less through fillText than measuring and copying its glyphs.
    glyphAfter: 30,
    glyphSetup: function() {
      TT.glyphs = {count: 0, bytes: 0, generation: 0, queued: 0, codes: new Map(), metrics: new Map()};
    },
    // The glyphs rasterised again from the start: 'cells' when they hold too many bytes (what was
    // measured holds), 'font' when another font arrived, 'all' when the text ids name other texts.
    glyphReset: function(what) {
      var glyphs = TT.glyphs;
      if (!glyphs) return;
      glyphs.count = glyphs.bytes = 0;
      ++glyphs.generation;  // copies still waiting to be made are not made
      glyphs.metrics.forEach(function(metrics) { metrics.colours = new Map(); });
      if (what !== 'cells') glyphs.metrics = new Map();
      if (what === 'all') glyphs.codes = new Map();
    },
    // Text `textId` at `size` pixels as indexes into glyphChars, or null when it is drawn by
    // fillText (another character in it, or the glyphs switched off).
    glyphCodes: function(textId, size) {
      if (!TT.glyphsOn || !(size <= 256)) return null;  // larger glyphs than a HUD's are not kept
      var codes = TT.glyphs.codes.get(textId);
      if (codes === undefined) {
        var text = TT.strings[textId] || '';
        codes = text.length > 0 && text.length <= 32 ? new Int8Array(text.length) : null;
        for (var i = 0; codes && i < text.length; ++i) {
          codes[i] = TT.glyphChars.indexOf(text[i]);
          if (codes[i] < 0) codes = null;
        }
        TT.glyphs.codes.set(textId, codes);
      }
      return codes;
    },
    // The advances, ink extents and kerning pairs of the glyphs in font asset `fontId` at `size`
    // pixels, each measured when first needed.
    glyphMetrics: function(fontId, size) {
      var key = fontId * 4096 + size;  // whole pixels
      var metrics = TT.glyphs.metrics.get(key);
      if (!metrics) {
        var count = TT.glyphChars.length;
        metrics = {font: size + 'px ' + TT.family(TT.strings[fontId] || ''),
                   advance: new Float64Array(count).fill(NaN),
                   left: new Float64Array(count), right: new Float64Array(count), up: new Float64Array(count),
                   down: new Float64Array(count), kern: new Float64Array(count * count).fill(NaN),
                   colours: new Map(), uses: 0};  // colours: rgb -> the cells by glyph and phase
        TT.glyphs.metrics.set(key, metrics);
      }
      return metrics;
    },
    glyphAdvance: function(metrics, code) {
      var advance = metrics.advance[code];
      if (advance !== advance) {
        var measure = TT.measure;
        measure.font = metrics.font;
        measure.textBaseline = 'middle';
        var m = measure.measureText(TT.glyphChars[code]);
        measure.textBaseline = 'alphabetic';
        advance = metrics.advance[code] = m.width;
        metrics.left[code] = m.actualBoundingBoxLeft || 0;
        metrics.right[code] = m.actualBoundingBoxRight || 0;
        metrics.up[code] = m.actualBoundingBoxAscent || 0;
        metrics.down[code] = m.actualBoundingBoxDescent || 0;
      }
      return advance;
    },
    glyphKern: function(metrics, a, b) {
      var at = a * TT.glyphChars.length + b;
      var kern = metrics.kern[at];
      if (kern !== kern) {
        TT.measure.font = metrics.font;
        var pair = TT.measure.measureText(TT.glyphChars[a] + TT.glyphChars[b]).width;
        kern = metrics.kern[at] = pair - TT.glyphAdvance(metrics, a) - TT.glyphAdvance(metrics, b);
      }
      return kern;
    },
    // The width fillText gives the number: its advances and kerning pairs.
    glyphWidth: function(codes, metrics) {
      var width = 0;
      for (var i = 0; i < codes.length; ++i) {
        if (i > 0) width += TT.glyphKern(metrics, codes[i - 1], codes[i]);
        width += TT.glyphAdvance(metrics, codes[i]);
      }
      return width;
    },
    // Glyph `code` rasterised in `colour` at quarter phase `phase`, made now if it is not there: its
    // canvas and its origin in it; null for a glyph with no ink (a space).
    glyphCell: function(metrics, colourKey, colour, code, phase) {
      var glyphs = TT.glyphs;
      var cells = metrics.colours.get(colourKey);
      if (!cells) metrics.colours.set(colourKey, cells = new Array(TT.glyphChars.length * 4));
      var cell = cells[code * 4 + phase];
      if (cell || cell === null) return cell;
      TT.glyphAdvance(metrics, code);
      var left = Math.ceil(metrics.left[code]) + 2, up = Math.ceil(metrics.up[code]) + 2;
      var w = left + Math.ceil(metrics.right[code]) + 3, h = up + Math.ceil(metrics.down[code]) + 2;
      if (!(metrics.right[code] + metrics.left[code] > 0)) {
        cells[code * 4 + phase] = null;
        return null;
      }
      if (glyphs.bytes > 0 && glyphs.bytes + w * h * 4 > TT.glyphLimit) {
        TT.glyphReset('cells');
        return TT.glyphCell(metrics, colourKey, colour, code, phase);
      }
      var canvas = document.createElement('canvas');
      canvas.width = w;
      canvas.height = h;
      var ctx = canvas.getContext('2d');
      ctx.font = metrics.font;
      ctx.textBaseline = 'middle';
      ctx.fillStyle = colour;
      ctx.fillText(TT.glyphChars[code], left + phase / 4, up);
      ++TT.counts.glyphsMade;
      ++glyphs.count;
      glyphs.bytes += w * h * 4;
      cell = {canvas: canvas, left: left, up: up};
      cells[code * 4 + phase] = cell;
      return cell;
    },
    // Glyph `code` in `colour` at `phase` made between frames (making a canvas inside a frame costs
    // more than the fillText it saves); false marks it as waiting.
    glyphLater: function(metrics, colourKey, colour, code, phase) {
      var cells = metrics.colours.get(colourKey);
      if (!cells) metrics.colours.set(colourKey, cells = new Array(TT.glyphChars.length * 4));
      if (cells[code * 4 + phase] !== undefined) return;
      cells[code * 4 + phase] = false;
      var generation = TT.glyphs.generation;
      TT.later('glyph ' + (++TT.glyphs.queued), function() {
        if (TT.glyphs.generation === generation) TT.glyphCell(metrics, colourKey, colour, code, phase);
      }, 1);
    },
    // Draws the number `codes` as fillText(text, x, y) would with the given alignment and colour
    // (rgb 0..1) at the context's alpha; x and y whole pixels, the baseline in the middle. When a
    // glyph's copy is not made yet it draws nothing, has the copy made between frames and answers
    // false (the caller draws the text through fillText); `now` makes missing copies at once.
    glyphText: function(ctx, codes, fontId, size, align, x, y, r, g, b, now) {
      var metrics = TT.glyphMetrics(fontId, size);
      var colourKey = Math.round(r * 255) * 65536 + Math.round(g * 255) * 256 + Math.round(b * 255);
      var colour = null;
      var start = x;
      if (align !== 0) start -= align === 2 ? TT.glyphWidth(codes, metrics) : TT.glyphWidth(codes, metrics) / 2;
      var pen, i, code, quarters, whole, cells, cell;
      if (!now) {
        var ready = true;
        for (pen = start, i = 0; i < codes.length; ++i) {
          code = codes[i];
          if (i > 0) pen += TT.glyphKern(metrics, codes[i - 1], code);
          quarters = Math.floor(pen * 4 + 0.5);
          cells = metrics.colours.get(colourKey);
          cell = cells ? cells[code * 4 + (quarters & 3)] : undefined;
          if (!cell && cell !== null) {
            colour = colour || TT.colour(r, g, b);
            TT.glyphLater(metrics, colourKey, colour, code, quarters & 3);
            ready = false;
          }
          pen += TT.glyphAdvance(metrics, code);
        }
        if (!ready) return false;
      }
      for (pen = start, i = 0; i < codes.length; ++i) {
        code = codes[i];
        if (i > 0) pen += TT.glyphKern(metrics, codes[i - 1], code);
        quarters = Math.floor(pen * 4 + 0.5);
        whole = Math.floor(quarters / 4);
        cells = metrics.colours.get(colourKey);
        cell = cells ? cells[code * 4 + (quarters & 3)] : undefined;
        if (!cell && cell !== null) {
          cell = TT.glyphCell(metrics, colourKey, colour || TT.colour(r, g, b), code, quarters & 3);
        }
        if (cell) ctx.drawImage(cell.canvas, whole - cell.left, y - cell.up);
        pen += TT.glyphAdvance(metrics, code);
      }
      return true;
    },
    // Draws the user-interface text record at `i` of `d` (its context's alpha set): a number from
    // the glyphs (`now`: their missing copies made at once), any other text through fillText.
    uiText: function(ctx, d, i, now) {
      var x = d[i + 3], y = d[i + 4], ew = d[i + 5], eh = d[i + 6], align = d[i + 8];
      var tx = Math.round(align === 0 ? x : (align === 2 ? x + ew : x + ew / 2)), ty = Math.round(y + eh / 2);
      var codes = TT.glyphCodes(d[i + 1], d[i + 7]);
      if (codes && !now && TT.glyphMetrics(d[i + 2], d[i + 7]).uses++ < TT.glyphAfter) codes = null;
      if (codes && TT.glyphText(ctx, codes, d[i + 2], d[i + 7], align, tx, ty, d[i + 9], d[i + 10], d[i + 11], now)) {
        ++TT.counts.uiNumbers;
        return;
      }
      var font = d[i + 7] + 'px ' + TT.family(TT.strings[d[i + 2]] || '');
      if (font !== TT.lastFont) {
        ctx.font = font;
        TT.lastFont = font;
      }
      ctx.textAlign = align === 0 ? 'left' : (align === 2 ? 'right' : 'center');
      ctx.fillStyle = TT.colour(d[i + 9], d[i + 10], d[i + 11]);
      ctx.fillText(TT.strings[d[i + 1]], tx, ty);
      ++TT.counts.uiTexts;
    },
    // The device pixels the user-interface record `at` of `records` may touch, [x0, y0, x1, y1]: its
    // area, and for a text what its glyphs cover beyond it.
    uiBounds: function(records, at) {
      var o = at * 13, x = records[o + 3], y = records[o + 4], w = records[o + 5], h = records[o + 6];
      var x0 = x, y0 = y, x1 = x + w, y1 = y + h;
      if (records[o] === 1) {
        var size = records[o + 7], align = records[o + 8];
        var codes = TT.glyphCodes(records[o + 1], size), metrics = codes && TT.glyphMetrics(records[o + 2], size);
        var width = codes && metrics.uses >= TT.glyphAfter ? TT.glyphWidth(codes, metrics)
                                                           : TT.textWidth(records[o + 1], records[o + 2], size);
        var left = align === 0 ? x : (align === 2 ? x + w - width : x + w / 2 - width / 2);
        var middle = y + h / 2;
        x0 = Math.min(x0, left);
        x1 = Math.max(x1, left + width);
        y0 = Math.min(y0, middle - size);
        y1 = Math.max(y1, middle + size);
      }
      return [Math.floor(x0) - 3, Math.floor(y0) - 3, Math.ceil(x1) + 3, Math.ceil(y1) + 3];
    },
    // What of the user interface must be drawn again, from its records against the last frame's
    // (which are then kept): null when nothing changed, {whole: true}, or {rects}: rectangles
    // [x0, y0, x1, y1] that hold every changed record where it was and where it is now. Changes
    // far apart keep rectangles of their own (a score counting up at the top and a "+N" rising
    // over the board redraw two small areas, not everything between them); rectangles that meet
    // are joined. A record that came or went between equal ones changes only itself; a counter
    // ticking changes its text.
    uiChanges: function(records) {
      var old = TT.uiCopy;
      var whole = TT.uiDirty || old === null;
      TT.uiDirty = false;
      if (whole) {
        TT.uiCopy = new Float32Array(records);
        return {whole: true};
      }
      return TT.uiChangedRects(records, old);
    },
    // Whether the box [x0, y0, x1, y1] overlaps one of the rectangles.
    meetsAny: function(box, rects) {
      for (var r = 0; r < rects.length; ++r) {
        var c = rects[r];
        if (box[0] < c[2] && box[2] > c[0] && box[1] < c[3] && box[3] > c[1]) return true;
      }
      return false;
    },
    uiChangedRects: function(records, old) {
      var n = records.length / 13, m = old.length / 13;
      var same = function(at, oldAt) {
        for (var k = 0, a = at * 13, b = oldAt * 13; k < 13; ++k) {
          if (records[a + k] !== old[b + k]) return false;
        }
        return true;
      };
      var first = 0;
      while (first < n && first < m && same(first, first)) ++first;
      if (first === n && first === m) return null;
      var last = 0;
      while (last < n - first && last < m - first && same(n - 1 - last, m - 1 - last)) ++last;
      var width = TT.canvas.width, height = TT.canvas.height;
      var rects = [];
      var add = function(list, at) {
        var b = TT.uiBounds(list, at);
        b[0] = Math.max(0, b[0]);
        b[1] = Math.max(0, b[1]);
        b[2] = Math.min(width, b[2]);
        b[3] = Math.min(height, b[3]);
        if (!(b[2] > b[0] && b[3] > b[1])) return;  // off the screen
        // Joined with every rectangle it meets, until it meets none.
        for (var r = 0; r < rects.length;) {
          var o = rects[r];
          if (o[0] <= b[2] && b[0] <= o[2] && o[1] <= b[3] && b[1] <= o[3]) {
            b = [Math.min(o[0], b[0]), Math.min(o[1], b[1]), Math.max(o[2], b[2]), Math.max(o[3], b[3])];
            rects.splice(r, 1);
            r = 0;
          } else {
            ++r;
          }
        }
        rects.push(b);
      };
      var j;
      if (n === m) {
        for (j = first; j < n - last; ++j) {
          if (!same(j, j)) {
            add(records, j);
            add(old, j);
          }
        }
      } else {
        for (j = first; j < n - last; ++j) add(records, j);
        for (j = first; j < m - last; ++j) add(old, j);
      }
      TT.uiCopy = new Float32Array(records);
      if (rects.length === 0) return null;
      var area = 0;
      rects.forEach(function(b) { area += (b[2] - b[0]) * (b[3] - b[1]); });
      // Most of the screen: drawing it all costs no more than clipping.
      if (area > 0.5 * width * height) return {whole: true};
      return {rects: rects};
    },

    // [SECTION] sound
    // buffers: file -> promise of its decoded clip; decoded: file -> the clip once decoded (null when
    // it cannot be had); files: clip path as the game names it -> file.
    audio: {context: null, unlocked: false, buffers: null, decoded: null, files: null, sources: null, late: null},
    // Clips the page fetches on their own once the menu is up instead of packing them with the
    // assets: the music is a quarter of the package and nothing needs it before the first touch.
    lateSounds: ['sounds/music.mp3'],
    // Starts fetching the late clips (once): file -> promise of its bytes, null when it failed.
    fetchLate: function() {
      var audio = TT.audio;
      if (audio.late) return;
      audio.late = new Map();
      TT.lateSounds.forEach(function(file) {
        var address = Module['locateFile'] ? Module['locateFile'](file, '') : file;
        audio.late.set(file, fetch(address).then(function(response) {
          if (!response.ok) throw new Error('HTTP ' + response.status);
          return response.arrayBuffer();
        }).catch(function(error) {
          TT.warnOnce('The music could not be loaded (' + file + ': ' + (error && error.message || error) +
                      '); the game plays without it');
          return null;
        }));
      });
    },
    unlockAudio: function() {
      var audio = TT.audio;
      if (audio.unlocked) return;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      try {
        audio.context = audio.context || new Context();
      } catch (e) {
        TT.warnOnce('No sound: ' + e);
        return;
      }
      audio.unlocked = true;
      audio.context.resume();
      // Every clip is decoded between frames from now on, not when a move first plays it.
      try {
        FS.readdir(TT.assets + 'sounds').forEach(function(name) {
          if (/\.(mp3|wav)$/i.test(name)) TT.later('sound ' + name, function() { TT.buffer('sounds/' + name); }, 3);
        });
      } catch (e) {}
      TT.lateSounds.forEach(function(file) { TT.later('sound ' + file, function() { TT.buffer(file); }, 2); });
      // What was asked to loop before the first touch (the music) starts now, through the gain its
      // source could not have without a context.
      audio.sources.forEach(function(source, id) {
        if (source.waiting) {
          var waiting = source.waiting;
          source.waiting = null;
          TT.startMain(TT.source(id), waiting.clip, true);
        }
      });
    },
    // The file a clip path names: the page ships MP3 where the desktop plays WAV.
    clipFile: function(clip) {
      var mp3 = clip.replace(/\.wav$/i, '.mp3');
      if (TT.lateSounds.indexOf(mp3) >= 0) return mp3;
      try { FS.stat(TT.assets + mp3); return mp3; } catch (e) { return clip; }
    },
    // The clip decoded, once per file (whichever name it was asked by); a late clip once it has
    // arrived (null when it could not be fetched).
    buffer: function(clip) {
      var audio = TT.audio;
      var file = TT.clipFile(clip);
      var found = audio.buffers.get(file);
      if (found) return found;
      var decode = function(bytes) {
        return new Promise(function(resolve) {
          audio.context.decodeAudioData(bytes, resolve, function() {
            TT.warnOnce('Sound could not be decoded: ' + clip);
            resolve(null);
          });
        });
      };
      var promise;
      if (TT.lateSounds.indexOf(file) >= 0) {
        TT.fetchLate();
        promise = audio.late.get(file).then(function(bytes) { return bytes ? decode(bytes) : null; });
      } else {
        var data = null;
        try {
          data = FS.readFile(TT.assets + file);
        } catch (e) {
          TT.warnOnce('Sound not found: ' + clip);
        }
        promise = data ? decode(data.buffer.slice(data.byteOffset, data.byteOffset + data.byteLength)) : Promise.resolve(null);
      }
      audio.buffers.set(file, promise);
      promise.then(function(buffer) { audio.decoded.set(file, buffer); });
      return promise;
    },
    source: function(id) {
      var audio = TT.audio;
      var source = audio.sources.get(id);
      if (!source) {
        source = {gain: null, volume: 1, muted: false, main: null, token: 0, shots: [], shotGains: new Map(),
                  waiting: null};
        audio.sources.set(id, source);
      }
      if (!source.gain && audio.context) {
        source.gain = audio.context.createGain();
        source.gain.connect(audio.context.destination);
        TT.applyGain(source);
      }
      return source;
    },
    applyGain: function(source) {
      if (source.gain) source.gain.gain.value = source.muted ? 0 : Math.max(0, Math.min(1, source.volume));
    },
    stopNode: function(node) {
      try { node.stop(); } catch (e) {}
      try { node.disconnect(); } catch (e) {}
    },
    // Plays a decoded clip once on the source at `volume` of its own. A sound effect is frequent, so it
    // makes only what Web Audio requires, its source node: the gain of each volume is made once and
    // kept (volumes to a thousandth), and the shots a stop would end are a list from which those that
    // have ended are dropped as new ones start.
    shot: function(source, buffer, volume) {
      var context = TT.audio.context;
      var level = Math.round(Math.max(0, Math.min(1, volume)) * 1000) / 1000;
      var gain = source.shotGains.get(level);
      if (!gain) {
        gain = context.createGain();
        gain.gain.value = level;
        gain.connect(source.gain);
        source.shotGains.set(level, gain);
      }
      var node = context.createBufferSource();
      node.buffer = buffer;
      node.connect(gain);
      node.start();
      var now = context.currentTime, shots = source.shots, kept = 0;
      for (var i = 0; i < shots.length; ++i) {
        if (shots[i].ttEnds > now) shots[kept++] = shots[i];
      }
      shots.length = kept;
      node.ttEnds = now + buffer.duration;
      shots.push(node);
    },
    startMain: function(source, clip, loop) {
      var token = ++source.token;
      TT.buffer(clip).then(function(buffer) {
        if (!buffer || token !== source.token || !source.gain) return;
        var node = TT.audio.context.createBufferSource();
        node.buffer = buffer;
        node.loop = loop;
        node.connect(source.gain);
        node.start();
        source.main = node;
        source.mainFile = TT.clipFile(clip);
      });
    },
  },

  tt_page_init__deps: ['$TT'],
  tt_page_init: function() {
    var canvas = document.getElementById('game');
    if (!canvas || !canvas.getContext) return 0;
    // The sprites go through WebGL on the canvas under the game's when there is one (the page's
    // ?renderer=2d draws everything in 2D); the user interface stays on the 2D canvas above.
    var below = document.getElementById('sprites');
    if (below && Module['renderer'] !== '2d') TT.gl = TT.glSetup(below);
    if (below && !TT.gl) below.remove();
    if (!TT.gl) TT.bitmapLimit = 32 * 1024 * 1024;
    var context = canvas.getContext('2d', {alpha: TT.gl !== null});
    if (!context) return 0;
    TT.canvas = canvas;
    TT.ctx = context;
    if (document.fonts && document.fonts.addEventListener) {
      // Text drawn before the font arrived is drawn again with it.
      document.fonts.addEventListener('loadingdone', function() {
        TT.uiDirty = true;
        TT.widths = new Map();  // widths measured in a fallback font are measured again
        TT.glyphReset('font');
        TT.call('tt_on_redraw');
      });
    }
    TT.images = new Map();
    TT.laterQueues = [new Map(), new Map(), new Map(), new Map()];
    TT.laterFirst = new Set();
    TT.listed = new Set();
    TT.boardPacks = new Set();
    TT.bitmaps = new Map();
    TT.sizesSeen = new Map();
    TT.sharp = new Map();
    TT.sharpBitmaps = new Map();
    TT.widths = new Map();
    TT.warned = new Set();
    TT.captures = [];
    TT.fetches = new Map();
    TT.audio.buffers = new Map();
    TT.audio.decoded = new Map();
    TT.audio.files = new Map();
    TT.audio.sources = new Map();
    TT.measure = document.createElement('canvas').getContext('2d');
    TT.glyphSetup();
    TT.resize();
    TT.install();
    return 1;
  },
  tt_screen_width: function() { return TT.canvas ? TT.canvas.width : 1; },
  tt_screen_height: function() { return TT.canvas ? TT.canvas.height : 1; },
  tt_device_pixel_ratio: function() { return window.devicePixelRatio || 1; },
  tt_safe_inset: function(edge) {
    if (!TT.canvas) return 0;
    var box = TT.layoutBox();
    var css = box.insets[edge] || 0;
    var scale = box.rect.width > 0 ? TT.canvas.width / box.rect.width : (window.devicePixelRatio || 1);
    return css * scale;
  },
  tt_a11y_begin: function() {
    TT.a11yLayer();
    TT.a11yOrder = [];
  },
  tt_a11y_button: function(object, name, x, y, width, height) {
    var layer = TT.a11yLayer();
    var element = TT.a11yButtons.get(object);
    if (!element) {
      element = document.createElement('button');
      element.type = 'button';
      element.addEventListener('click', function(event) {
        event.preventDefault();
        TT.unlockAudio();
        TT.call('tt_on_a11y_press', object);
      });
      TT.a11yButtons.set(object, element);
    }
    var text = UTF8ToString(name);
    if (element.textContent !== text) element.textContent = text;
    TT.a11yPlace(element, x, y, width, height);
    TT.a11yOrder.push(element);
    if (element.parentNode !== layer) layer.appendChild(element);
  },
  tt_a11y_end: function() {
    var layer = TT.a11yLayer();
    var keep = new Set(TT.a11yOrder);
    TT.a11yButtons.forEach(function(element, object) {
      if (!keep.has(element)) {
        element.remove();
        TT.a11yButtons.delete(object);
      }
    });
    // Reading order: each one after the one before it; a button that stays keeps its focus.
    var previous = null;
    TT.a11yOrder.forEach(function(element) {
      var next = previous ? previous.nextSibling : layer.firstChild;
      if (next !== element) layer.insertBefore(element, next);
      previous = element;
    });
    // The first screen a player can press (the menu) is up: what was left for later starts now.
    if (!TT.interactive && TT.a11yOrder.length > 0) {
      TT.interactive = true;
      TT.ahead();
      TT.fetchLate();
      if (Module['onInteractive']) Module['onInteractive']();
    }
  },
  tt_announce: function(text) { TT.announce(UTF8ToString(text)); },
  tt_vibrate: function(milliseconds) {
    try {
      if (navigator.vibrate) navigator.vibrate(milliseconds);
    } catch (e) {
      // A browser that refuses (no user gesture yet, a frame without the permission) simply does not buzz.
    }
  },
  tt_prefers_reduced_motion: function() {
    return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
  },
  tt_show_message: function(text, fatal) {
    var message = UTF8ToString(text);
    if (Module['showMessage']) Module['showMessage'](message, !!fatal);
    (fatal ? console.error : console.warn)(message);
  },
  tt_set_fullscreen: function(on) {
    try {
      if (on && !document.fullscreenElement && document.documentElement.requestFullscreen) {
        document.documentElement.requestFullscreen().catch(function() {});
      } else if (!on && document.fullscreenElement) {
        document.exitFullscreen().catch(function() {});
      }
    } catch (e) {}
  },

  tt_history_level: function(inLevel) {
    TT.inLevel = !!inLevel;
    if (TT.inLevel) {
      TT.historyLevelEntry();
    } else if (TT.isLevelEntry()) {
      // Out of the level: its entry goes, so the next back leaves the page.
      ++TT.historyBacks;
      history.back();
    }
  },

  tt_register_string: function(id, text) { TT.strings[id] = UTF8ToString(text); },
  tt_forget_strings: function() {
    TT.strings = [''];
    if (TT.gl) TT.gl.shown = new Map();  // keyed by the old ids
    TT.uiDirty = true;  // the same ids may now name other texts
    TT.widths = new Map();
    TT.glyphReset('all');
  },
  tt_draw: function(pointer, count) {
    var d = HEAPF32.subarray(pointer >> 2, (pointer >> 2) + count);
    var ctx = TT.ctx;
    if (!ctx) return;
    TT.drawing = true;
    if (TT.frame === 0 && window.performance && performance.mark) performance.mark('tumbletap-first-frame');
    TT.frame++;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.imageSmoothingEnabled = true;
    var sprites = d[3], elements = d[4], i = 5, n, records = null, clip = null;
    if (TT.gl) {
      TT.glSprites(d, i, sprites);
      i += sprites * 12;
      // The user interface rarely changes while the board moves: its canvas is drawn again only
      // then, and only where it changed (a score that counts up is its own text's rectangle).
      records = d.subarray(i, i + elements * 13);
      clip = TT.uiChanges(records);
      if (!clip) {
        TT.endFrame();
        return;
      }
      ++TT.counts[clip.whole ? 'uiWhole' : 'uiClipped'];
      if (clip.whole) {
        clip = null;
        ctx.clearRect(0, 0, TT.canvas.width, TT.canvas.height);
      } else {
        clip = clip.rects;
        ctx.save();
        ctx.beginPath();
        clip.forEach(function(c) { ctx.rect(c[0], c[1], c[2] - c[0], c[3] - c[1]); });
        ctx.clip();
        clip.forEach(function(c) { ctx.clearRect(c[0], c[1], c[2] - c[0], c[3] - c[1]); });
      }
      sprites = 0;
    } else {
      ctx.fillStyle = TT.colour(d[0], d[1], d[2]);
      ctx.fillRect(0, 0, TT.canvas.width, TT.canvas.height);
    }
    for (n = 0; n < sprites; ++n, i += 12) {
      var w = d[i + 3], h = d[i + 4];
      var bitmap = TT.bitmap(TT.strings[d[i]], w, h, d[i + 8], d[i + 9], d[i + 10]);
      if (!bitmap) continue;
      ctx.globalAlpha = d[i + 11];
      var turn = d[i + 5], fx = d[i + 6], fy = d[i + 7];
      if (turn === 0 && fx > 0 && fy > 0) {
        TT.blit(ctx, bitmap, d[i + 1] - w / 2, d[i + 2] - h / 2, w, h);
      } else {
        var c = Math.cos(turn), s = Math.sin(turn);
        ctx.setTransform(c * fx, s * fx, -s * fy, c * fy, d[i + 1], d[i + 2]);
        ctx.drawImage(bitmap, -w / 2, -h / 2, w, h);
        ctx.setTransform(1, 0, 0, 1, 0, 0);
      }
    }
    ctx.textBaseline = 'middle';
    for (n = 0; n < elements; ++n, i += 13) {
      if (clip && !TT.meetsAny(TT.uiBounds(records, n), clip)) continue;
      var x = d[i + 3], y = d[i + 4], ew = d[i + 5], eh = d[i + 6];
      var r = d[i + 9], g = d[i + 10], b = d[i + 11], a = d[i + 12];
      ctx.globalAlpha = a;
      if (d[i] === 0) {
        var fill = d[i + 7];
        if (d[i + 1] === 0) {
          ctx.fillStyle = TT.colour(r, g, b);
          ctx.fillRect(x, y, ew * fill, eh);
          continue;
        }
        // A sliced picture (ImageSlice.h: "width height left top right bottom"): the whole picture at
        // the scale that fits it, drawn in nine pieces that keep its corners, inner edges on whole
        // pixels so that the pieces meet.
        var slice = null, scale = 1;
        if (d[i + 2]) {
          var cut = TT.strings[d[i + 2]] || '';
          TT.slices = TT.slices || new Map();
          slice = TT.slices.get(cut);
          if (!slice) {
            slice = cut.split(' ').map(Number);
            TT.slices.set(cut, slice);
          }
          scale = Math.min(ew / slice[0], eh / slice[1]);
        }
        var picture = slice ? TT.bitmap(TT.strings[d[i + 1]], slice[0] * scale, slice[1] * scale, r, g, b)
                            : TT.bitmap(TT.strings[d[i + 1]], ew, eh, r, g, b);
        if (!picture) {
          TT.uiDirty = true;  // drawn when it has loaded
          continue;
        }
        if (slice) {
          var inner = function(from, to, at) { return Math.min(Math.max(Math.round(at), from), to); };
          var x1 = inner(x, x + ew, x + slice[2] * scale), y1 = inner(y, y + eh, y + slice[3] * scale);
          var xs = [x, x1, inner(x1, x + ew, x + ew - slice[4] * scale), x + ew];
          var ys = [y, y1, inner(y1, y + eh, y + eh - slice[5] * scale), y + eh];
          var us = [0, slice[2] / slice[0], 1 - slice[4] / slice[0], 1];
          var vs = [0, slice[3] / slice[1], 1 - slice[5] / slice[1], 1];
          for (var row = 0; row < 3; ++row) {
            for (var column = 0; column < 3; ++column) {
              var tw = xs[column + 1] - xs[column], th = ys[row + 1] - ys[row];
              var sw = (us[column + 1] - us[column]) * picture.width, sh = (vs[row + 1] - vs[row]) * picture.height;
              if (tw > 0 && th > 0 && sw > 0 && sh > 0) {
                ctx.drawImage(picture, us[column] * picture.width, vs[row] * picture.height, sw, sh,
                              xs[column], ys[row], tw, th);
              }
            }
          }
        } else if (fill >= 1) {
          TT.blit(ctx, picture, x, y, ew, eh);
        } else {
          ctx.drawImage(picture, 0, 0, Math.max(1, picture.width * fill), picture.height, x, y, ew * fill, eh);
        }
        continue;
      }
      TT.uiText(ctx, d, i);
    }
    if (clip) {
      ctx.restore();
      TT.lastFont = '';  // the font went back with the clip
    }
    ctx.globalAlpha = 1;
    TT.endFrame();
  },
  tt_measure_text: function(fontAsset, size, text, out) {
    var ctx = TT.measure;
    var extent = [0, 1.2 * size];
    if (ctx) {
      ctx.font = size + 'px ' + TT.family(UTF8ToString(fontAsset));
      var metrics = ctx.measureText(UTF8ToString(text));
      var height = (metrics.fontBoundingBoxAscent || 0) + (metrics.fontBoundingBoxDescent || 0);
      extent = [metrics.width, height > 0 ? height : 1.2 * size];
    }
    HEAPF32[out >> 2] = extent[0];
    HEAPF32[(out >> 2) + 1] = extent[1];
  },
  tt_save_screenshot: function(path) {
    try {
      var url = TT.canvas.toDataURL('image/png');
      var bytes = Uint8Array.from(atob(url.slice(url.indexOf(',') + 1)), function(c) { return c.charCodeAt(0); });
      FS.writeFile(UTF8ToString(path), bytes);
      return 1;
    } catch (e) {
      console.warn('Screenshot not saved: ' + e);
      return 0;
    }
  },

  tt_picture_ahead: function(path, w, h, r, g, b, forInterface) {
    TT.pictureAhead(UTF8ToString(path), w, h, TT.tintOf(r, g, b), !!forInterface);
  },
  tt_audio_preload: function(clip) {
    if (TT.audio.context) TT.buffer(UTF8ToString(clip));
  },
  tt_audio_play: function(id, clip, loop, volume) {
    var source = TT.source(id);
    source.volume = volume;
    TT.applyGain(source);
    if (source.main) TT.stopNode(source.main);
    source.main = null;
    source.token++;
    var path = UTF8ToString(clip);
    if (!TT.audio.unlocked) {
      // Browsers keep sound locked until the first touch; the music waits for it, a click is lost.
      source.waiting = loop ? {clip: path} : null;
      return;
    }
    TT.startMain(source, path, !!loop);
  },
  tt_audio_one_shot: function(id, clip, volume) {
    var audio = TT.audio;
    if (!audio.unlocked) return;
    var source = TT.source(id);
    var name = UTF8ToString(clip);
    var file = audio.files.get(name);
    if (file === undefined) {
      file = TT.clipFile(name);
      audio.files.set(name, file);
    }
    var buffer = audio.decoded.get(file);
    if (buffer) {
      if (source.gain) TT.shot(source, buffer, volume);
      return;
    }
    if (buffer === null) return;  // the clip cannot be had
    // Not decoded yet (the first touches): played once it is, unless the source was stopped meanwhile.
    var token = source.token;
    TT.buffer(name).then(function(decoded) {
      if (decoded && source.gain && token === source.token) TT.shot(source, decoded, volume);
    });
  },
  tt_audio_stop: function(id) {
    var source = TT.source(id);
    source.token++;
    source.waiting = null;
    if (source.main) TT.stopNode(source.main);
    source.main = null;
    source.shots.forEach(TT.stopNode);
    source.shots.length = 0;
  },
  tt_audio_mute: function(id, muted) {
    var source = TT.source(id);
    source.muted = !!muted;
    TT.applyGain(source);
  },
  tt_audio_volume: function(id, volume) {
    var source = TT.source(id);
    source.volume = volume;
    TT.applyGain(source);
  },
  tt_audio_release: function(id) {
    var source = TT.audio.sources.get(id);
    if (!source) return;
    _tt_audio_stop(id);
    source.shotGains.forEach(function(gain) { gain.disconnect(); });
    if (source.gain) source.gain.disconnect();
    TT.audio.sources.delete(id);
  },
  tt_audio_available: function() {
    return (window.AudioContext || window.webkitAudioContext) ? 1 : 0;
  },

  tt_fetch__deps: ['malloc', 'free'],
  tt_fetch: function(id, method, url, body, bodyLength, contentType, timeoutSeconds, maxBytes) {
    var request = {
      method: UTF8ToString(method),
      url: UTF8ToString(url),
      body: bodyLength > 0 ? HEAPU8.slice(body, body + bodyLength) : null,
      type: UTF8ToString(contentType),
    };
    var controller = new AbortController();
    var timedOut = false;
    var timer = timeoutSeconds > 0 ? setTimeout(function() { timedOut = true; controller.abort(); },
                                                timeoutSeconds * 1000) : 0;
    TT.fetches.set(id, controller);
    // HttpResult: 1 Success, 2 ConnectionError, 3 ProtocolError, 4 DataProcessingError.
    var done = function(result, status, error, bytes) {
      clearTimeout(timer);
      if (!TT.fetches.has(id)) return;  // aborted by the game: nobody waits
      TT.fetches.delete(id);
      bytes = bytes || new Uint8Array(0);
      var p = _malloc(Math.max(1, bytes.length));
      HEAPU8.set(bytes, p);
      try {
        TT.callWithStrings('tt_on_fetch_done', [id, result, status], [error], [p, bytes.length]);
      } finally {
        _free(p);
      }
    };
    var loopback = function(host) { return /^(localhost|127(\.\d{1,3}){3}|\[::1\])$/.test(host); };
    var allowed = function(address) {
      try {
        var parsed = new URL(address);
        return parsed.protocol === 'https:' || parsed.origin === location.origin || loopback(parsed.hostname);
      } catch (e) {
        return false;
      }
    };
    // The browser shows a page no redirect's target before it sends the next request (a followed chain
    // shows only its end, a manual redirect nothing at all). A page served over plain HTTP from this
    // computer (development, tests) may follow them: what they reach, the page reaches itself. Any
    // other page follows none, or a remote HTTPS server could make it send a request to this
    // computer over plain HTTP.
    var follow = location.protocol === 'http:' && loopback(location.hostname);
    var run = async function() {
      if (typeof fetch !== 'function') return done(2, 0, 'This browser cannot fetch ' + request.url);
      // A download is checked with the server each time but kept, so the offline copy's install
      // asking for the same file is answered "not modified" instead of being sent it again.
      var init = {method: request.method, signal: controller.signal, redirect: follow ? 'follow' : 'manual',
                  credentials: 'omit', cache: request.method === 'GET' ? 'no-cache' : 'no-store'};
      if (request.body) {
        init.body = request.body;
        init.headers = {'Content-Type': request.type || 'application/octet-stream'};
      }
      var response = await fetch(request.url, init);
      if (response.type === 'opaqueredirect') {
        return done(2, 0, 'The server answered with a redirect, which this page does not follow: ' + request.url);
      }
      if (response.redirected && !allowed(response.url)) {
        controller.abort();
        return done(2, 0, 'Redirected to an address that is not allowed: ' + response.url);
      }
      var announced = Number(response.headers.get('Content-Length') || 0);
      var tooLarge = 'Body larger than ' + maxBytes + ' bytes';
      if (announced > maxBytes) {
        controller.abort();
        return done(4, response.status, tooLarge);
      }
      var chunks = [], total = 0;
      if (response.body && response.body.getReader) {
        var reader = response.body.getReader();
        for (;;) {
          var part = await reader.read();
          if (part.done) break;
          total += part.value.length;
          if (total > maxBytes) {
            controller.abort();
            return done(4, response.status, tooLarge);
          }
          chunks.push(part.value);
        }
      } else {
        var whole = new Uint8Array(await response.arrayBuffer());
        if (whole.length > maxBytes) return done(4, response.status, tooLarge);
        chunks.push(whole);
        total = whole.length;
      }
      var bytes = new Uint8Array(total), offset = 0;
      chunks.forEach(function(chunk) { bytes.set(chunk, offset); offset += chunk.length; });
      if (response.status >= 400) {
        return done(3, response.status, 'HTTP ' + response.status + ' ' + response.statusText, bytes);
      }
      done(1, response.status, '', bytes);
    };
    run().catch(function(error) {
      done(2, 0, timedOut ? 'Timed out after ' + timeoutSeconds + ' s: ' + request.url
                          : 'Could not connect to ' + request.url + ': ' + ((error && error.message) || error));
    });
  },
  tt_fetch_abort: function(id) {
    var controller = TT.fetches.get(id);
    TT.fetches.delete(id);
    if (controller) controller.abort();
  },
  tt_same_origin: function(url) {
    try {
      return new URL(UTF8ToString(url), location.href).origin === location.origin ? 1 : 0;
    } catch (e) {
      return 0;
    }
  },

  tt_storage_sync: function() {
    if (Module['storageOwner'] === false) return;
    if (TT.syncing) {
      TT.syncAgain = true;  // one copy at a time; the next one takes everything written meanwhile
      return;
    }
    TT.syncing = true;
    Module['storagePending'] = true;
    Module['ttStore'].write(function(error) {
      TT.syncing = false;
      var message = '';
      if (error) message = error.name || error.message ? (error.name ? error.name + ': ' : '') + (error.message || '') : String(error);
      Module['storedCopies'] = (Module['storedCopies'] || 0) + (error ? 0 : 1);
      TT.callWithStrings('tt_on_storage_done', [error ? 0 : 1], [message]);
      if (TT.syncAgain) {
        TT.syncAgain = false;
        _tt_storage_sync();
      } else {
        Module['storagePending'] = false;
      }
    });
  },
  tt_storage_report: function() {
    var notes = Module['storageNotes'] || [];
    Module['storageNotes'] = [];
    notes.forEach(function(item) { TT.callWithStrings('tt_on_storage_note', [item.warning ? 1 : 0], [item.text]); });
  },
  tt_storage_owner: function() {
    Module['storageAsked'] = true;
    var state = Module['storageState'];
    return state === 'unavailable' ? -1 : state === 'other-tab' ? 0 : 1;
  },

};

autoAddDeps(TumbletapGlue, '$TT');
mergeInto(LibraryManager.library, TumbletapGlue);
