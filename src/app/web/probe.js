// Module.probe: where the browser tests should touch (WebProbe.cpp). Positions come back in CSS
// pixels of the page, ready for a touch; null when there is nothing there. Linked with --post-js.
Module['probe'] = {
  toPage: function(x, y) {
    var canvas = Module['canvas'];
    var rect = canvas.getBoundingClientRect();
    return {x: rect.left + x * rect.width / canvas.width, y: rect.top + y * rect.height / canvas.height};
  },
  button: function(name) {
    var size = lengthBytesUTF8(name) + 1;
    var text = _malloc(size), out = _malloc(8);
    stringToUTF8(name, text, size);
    var found = _tt_probe_button(text, out);
    var point = found ? Module['probe'].toPage(HEAPF32[out >> 2], HEAPF32[(out >> 2) + 1]) : null;
    _free(text);
    _free(out);
    return point;
  },
  // An element by object name: its rectangle on the page and the smallest text in it, in CSS pixels.
  element: function(name) {
    var size = lengthBytesUTF8(name) + 1;
    var text = _malloc(size), out = _malloc(20);
    stringToUTF8(name, text, size);
    var found = _tt_probe_element(text, out);
    var element = null;
    if (found) {
      var f = HEAPF32, at = out >> 2, probe = Module['probe'];
      var a = probe.toPage(f[at], f[at + 1]), b = probe.toPage(f[at] + f[at + 2], f[at + 1] + f[at + 3]);
      var c = probe.toPage(0, 0), d = probe.toPage(0, f[at + 4]);
      element = {left: a.x, top: a.y, right: b.x, bottom: b.y, smallestText: d.y - c.y};
    }
    _free(text);
    _free(out);
    return element;
  },
  text: function(text) {
    var size = lengthBytesUTF8(text) + 1;
    var pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    var found = _tt_probe_text(pointer) !== 0;
    _free(pointer);
    return found;
  },
  cell: function(row, column) {
    var out = _malloc(8);
    var found = _tt_probe_cell(row, column, out);
    var point = found ? Module['probe'].toPage(HEAPF32[out >> 2], HEAPF32[(out >> 2) + 1]) : null;
    _free(out);
    return point;
  },
  move: function() {
    var out = _malloc(8);
    var found = _tt_probe_move(out);
    var cell = found ? {row: HEAP32[out >> 2], column: HEAP32[(out >> 2) + 1]} : null;
    _free(out);
    return cell;
  },
  // The board's tile ids row by row ('.' for none, rows apart by '|'); null without a board.
  board: function() {
    var out = _malloc(4096);
    var found = _tt_probe_board(out, 4096);
    var text = found ? UTF8ToString(out) : null;
    _free(out);
    return text;
  },
  animateBoard: function() { return _tt_probe_animate_board(); },
  frames: function() {
    var out = _malloc(4 * 600);
    var count = _tt_probe_frames(out, 600);
    var times = Array.from(HEAPF32.subarray(out >> 2, (out >> 2) + count));
    _free(out);
    return times;
  },
  frameCount: function() { return _tt_probe_frame_count(); },
  // What the drawing holds now: texture pages and their bytes, cached canvases and their bytes.
  memory: function() { return TT.memory(); },
  // The interface canvas drawn whole at the next frame (it is otherwise drawn only where it changed).
  redrawInterface: function() {
    TT.uiDirty = true;
    _tt_on_redraw();
  },
  // Numbers drawn from their glyphs (on, as shipped) or through fillText like every other text
  // (off); the interface is drawn whole at the next frame.
  useGlyphs: function(on) {
    TT.glyphsOn = !!on;
    Module['probe'].redrawInterface();
  },
  // Draws `text` on the 2D context `ctx` as the interface draws a text record: in its box
  // [x, y, w, h] (device pixels) at `size` pixels, align 0 left, 1 centre, 2 right, colour
  // [r, g, b, a] (0..1), a number from the glyphs (made at once if they are not there yet) unless
  // `useGlyphs` switched them off.
  drawText: function(ctx, text, size, align, box, colour) {
    var id = TT.strings.length;  // an id of its own for the call (the module's next text takes it after)
    TT.strings.push(text);
    TT.glyphs.codes.delete(id);
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.textBaseline = 'middle';
    ctx.globalAlpha = colour[3];
    TT.lastFont = '';
    TT.uiText(ctx, [1, id, 0, box[0], box[1], box[2], box[3], size, align, colour[0], colour[1], colour[2],
                    colour[3]], 0, true);
    ctx.restore();
    TT.lastFont = '';
    TT.strings.length = id;
    TT.glyphs.codes.delete(id);
  },
  // The WebGL textures' budget in bytes (32 MiB unless set; for tests of what happens past it).
  setTextureBudget: function(bytes) { TT.glBudget = bytes; },
  // The picture as shown (the sprites' WebGL canvas under the interface's canvas), copied right
  // after the next frame is drawn; resolves to a canvas of the screen's size.
  capture: function() { return TT.capture(); },
  // The clips playing on a loop now (the music), by file, and whether sound has been unlocked.
  sound: function() {
    var looping = [];
    if (TT.audio.sources) {
      TT.audio.sources.forEach(function(source) { if (source.main) looping.push(source.mainFile); });
    }
    return {unlocked: TT.audio.unlocked, looping: looping};
  },
};
