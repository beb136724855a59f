// The level studio (?studio): a level painted and set up by touch or mouse, checked after every
// change by the game's own checks (the studio's module, tumbletap-studio.js), played through its
// link, shared, exported and imported as a levels configuration row, and measured by the simulator
// in a worker. The draft and the measuring settings are kept in localStorage, so the studio comes
// back where the player left it (after playing the level, too).
(function () {
  "use strict";
  var BUILD = window.TUMBLETAP_BUILD || "";
  var KEY = "tumbletap.studio";
  var COLOURS = ["#D55E00", "#0072B2", "#F0E442", "#009E73", "#CC79A7", "#E69F00"];
  var CELLS = [{code: 0, name: "Ordinary"}, {code: 1, name: "Block"}, {code: 2, name: "Glass"}];
  var HISTORY = 200;

  var studio = null;   // the module's calls
  var limits = null;
  var draft = null;
  var past = [];
  var future = [];
  var checked = null;  // the module's answer for the draft
  var typed = {};      // field -> what is wrong with the text typed there (not a whole number)
  var brush = 1;
  var settings = {player: "objective", playouts: 200, seed: 1, challenge: false, challengeSeed: 1};
  var worker = null;
  var job = 0;
  var ui = {};

  function versioned(path) { return BUILD ? path + "?v=" + BUILD : path; }

  function el(tag, attributes, children) {
    var node = document.createElement(tag);
    Object.keys(attributes || {}).forEach(function (name) {
      if (name === "text") node.textContent = attributes[name];
      else if (name.indexOf("on") === 0) node.addEventListener(name.slice(2), attributes[name]);
      else node.setAttribute(name, attributes[name]);
    });
    (children || []).forEach(function (child) { if (child) node.appendChild(child); });
    return node;
  }

  // The draft: the level's fields, its objective and spawn values per tile id, and its cells.
  function blankDraft() {
    var shape = [];
    for (var r = 0; r < 8; ++r) shape.push([0, 0, 0, 0, 0, 0, 0, 0]);
    return {Lvl: 1001, Pack: "Sweets", Rows: 8, Columns: 8, TilesAmount: 4, Moves: 25,
            Targets: [15, 15, 0, 0, 0, 0], Spawn: [10, 10, 10, 10, 10, 10], StarScores: [], Shape: shape};
  }

  function tileRow(name, values) {
    var row = {Name: name};
    values.forEach(function (value, id) { row["Tile0" + (id + 1)] = value; });
    return row;
  }

  // The draft as the text the module checks: a levels configuration of this one level.
  function configText(level) {
    var row = {Lvl: level.Lvl, Pack: level.Pack, Rows: level.Rows, Columns: level.Columns, GridShape: 1,
               TilesAmount: level.TilesAmount, Moves: level.Moves, TargetType: "Studio",
               SpawnDistribution: "Studio"};
    if (level.StarScores.length === 3) row.StarScores = level.StarScores;
    return JSON.stringify({Levels: [row], Targets: [tileRow("Studio", level.Targets)],
                           TileDistribution: [tileRow("Studio", level.Spawn)], Shape: level.Shape});
  }

  // The draft of a level the module has checked (an import, a link).
  function draftOf(answer) {
    var row = answer.draft.Levels[0];
    var values = function (tiles) {
      return [1, 2, 3, 4, 5, 6].map(function (i) { return tiles["Tile0" + i]; });
    };
    return {Lvl: row.Lvl, Pack: row.Pack, Rows: row.Rows, Columns: row.Columns, TilesAmount: row.TilesAmount,
            Moves: row.Moves, Targets: values(answer.draft.Targets[0]), Spawn: values(answer.draft.TileDistribution[0]),
            StarScores: row.StarScores || [], Shape: answer.cells};
  }

  function save() {
    try {
      localStorage.setItem(KEY, JSON.stringify({draft: draft, past: past.slice(-HISTORY), future: future,
                                                settings: settings}));
    } catch (error) {
      console.warn("The studio could not keep its draft: " + error);
    }
  }

  // A kept draft is the studio's own, but the storage may hold an older or damaged one.
  function usable(level) {
    var whole = function (value) { return typeof value === "number" && Math.floor(value) === value; };
    var six = function (list) { return Array.isArray(list) && list.length === 6 && list.every(whole); };
    return !!level && ["Lvl", "Rows", "Columns", "TilesAmount", "Moves"].every(function (name) { return whole(level[name]); }) &&
           typeof level.Pack === "string" && six(level.Targets) && six(level.Spawn) &&
           Array.isArray(level.StarScores) && level.StarScores.every(whole) &&
           Array.isArray(level.Shape) && level.Shape.length > 0 && level.Shape.every(function (line) {
             return Array.isArray(line) && line.length === level.Shape[0].length && line.every(whole);
           });
  }

  function restore() {
    try {
      var kept = JSON.parse(localStorage.getItem(KEY) || "null");
      if (kept && !usable(kept.draft)) console.warn("The studio's kept draft could not be used; a new one is started");
      if (kept && usable(kept.draft)) {
        draft = kept.draft;
        var steps = function (list) {
          return Array.isArray(list) ? list.filter(function (step) {
            try { return usable(JSON.parse(step)); } catch (error) { return false; }
          }) : [];
        };
        past = steps(kept.past);
        future = steps(kept.future);
        Object.keys(settings).forEach(function (name) {
          if (kept.settings && typeof kept.settings[name] === typeof settings[name]) settings[name] = kept.settings[name];
        });
      }
    } catch (error) {
      console.warn("The studio's kept draft could not be read, a new one is started: " + error);
    }
    if (!draft) draft = blankDraft();
  }

  // Every change: kept for undo, checked, drawn, saved.
  function change(edit) {
    var before = JSON.stringify(draft);
    edit(draft);
    if (JSON.stringify(draft) === before) return;
    past.push(before);
    if (past.length > HISTORY) past.shift();
    future = [];
    refresh();
  }

  function undo() {
    if (!past.length) return;
    future.push(JSON.stringify(draft));
    draft = JSON.parse(past.pop());
    typed = {};
    refresh();
  }

  function redo() {
    if (!future.length) return;
    past.push(JSON.stringify(draft));
    draft = JSON.parse(future.pop());
    typed = {};
    refresh();
  }

  function check() {
    checked = JSON.parse(studio.check(configText(draft), 0, 0));
  }

  function refresh() {
    check();
    save();
    draw();
  }

  function resizeShape(level) {
    var shape = [];
    for (var r = 0; r < level.Rows; ++r) {
      var line = [];
      for (var c = 0; c < level.Columns; ++c) {
        line.push(level.Shape[r] && level.Shape[r][c] !== undefined ? level.Shape[r][c] : 0);
      }
      shape.push(line);
    }
    level.Shape = shape;
  }

  // A number field bound to the draft; text that is no whole number is said so beside it.
  function numberField(label, field, read, write, small) {
    var input = el("input", {type: "text", inputmode: "numeric", autocomplete: "off", "aria-label": label,
                             "data-field": field, class: small ? "small" : ""});
    input.addEventListener("change", function () {
      var text = input.value.trim();
      if (!/^-?[0-9]{1,9}$/.test(text)) {
        typed[field] = "Write a whole number.";
        draw();
        return;
      }
      delete typed[field];
      var value = parseInt(text, 10);
      change(function (level) { write(level, value); });
      draw();
    });
    input.read = read;
    return input;
  }

  function problemSlot(field) {
    return el("p", {class: "problem", "data-problem": field, role: "status"});
  }

  function section(title, children) {
    return el("section", {}, [el("h2", {text: title})].concat(children));
  }

  function row(label, control, field) {
    return el("div", {class: "row"}, [el("label", {text: label}), control, field ? problemSlot(field) : null]);
  }

  function build() {
    document.documentElement.classList.add("studio");
    ["game", "sprites", "a11y", "status", "notice"].forEach(function (id) {
      var node = document.getElementById(id);
      if (node) node.parentNode.removeChild(node);
    });
    var css = el("link", {rel: "stylesheet", href: versioned("studio.css")});
    document.head.appendChild(css);
    document.title = "Tumbletap level studio";

    ui.undo = el("button", {type: "button", text: "Undo", onclick: undo});
    ui.redo = el("button", {type: "button", text: "Redo", onclick: redo});
    var header = el("header", {}, [el("h1", {text: "Level studio"}), ui.undo, ui.redo,
                                   el("a", {href: "./", class: "button", text: "Game"})]);

    ui.fields = [];
    var add = function (input) { ui.fields.push(input); return input; };
    // A brush is taken at the touch itself: a tap right after a stroke may never become a click.
    ui.brushes = CELLS.map(function (cell) {
      var take = function () { brush = cell.code; draw(); };
      return el("button", {type: "button", class: "brush", "data-code": cell.code, text: cell.name,
                           "aria-pressed": "false", onpointerdown: take, onclick: take});
    });
    ui.grid = el("div", {class: "grid", role: "grid", "aria-label": "The board's cells"});
    bindPainting(ui.grid);
    var board = section("Board", [
      el("div", {class: "pair"}, [
        row("Rows", add(numberField("Rows", "Rows", function (l) { return l.Rows; },
                                    function (l, v) { l.Rows = v; if (v >= 1 && v <= 64) resizeShape(l); }, true)), "Rows"),
        row("Columns", add(numberField("Columns", "Columns", function (l) { return l.Columns; },
                                       function (l, v) { l.Columns = v; if (v >= 1 && v <= 64) resizeShape(l); }, true)),
            "Columns")]),
      el("div", {class: "brushes", role: "group", "aria-label": "Paint with"}, ui.brushes),
      ui.grid, problemSlot("Shape")]);

    ui.pack = el("select", {"aria-label": "Pack", "data-field": "Pack"});
    limits.packs.forEach(function (name) { ui.pack.appendChild(el("option", {value: name, text: name})); });
    ui.pack.addEventListener("change", function () {
      var value = ui.pack.value;
      change(function (level) { level.Pack = value; });
    });
    var level = section("Level", [
      el("div", {class: "pair"}, [
        row("Level id", add(numberField("Level id", "Lvl", function (l) { return l.Lvl; },
                                        function (l, v) { l.Lvl = v; }, true)), "Lvl"),
        row("Moves", add(numberField("Moves", "Moves", function (l) { return l.Moves; },
                                     function (l, v) { l.Moves = v; }, true)), "Moves")]),
      el("div", {class: "pair"}, [
        row("Pack", ui.pack, "Pack"),
        row("Tile ids", add(numberField("Tile ids", "TilesAmount", function (l) { return l.TilesAmount; },
                                        function (l, v) { l.TilesAmount = v; }, true)), "TilesAmount")])]);

    ui.tiles = [];
    var tiles = [];
    for (var id = 0; id < 6; ++id) {
      (function (id) {
        var target = add(numberField("Objective of tile " + (id + 1), "Targets",
                                     function (l) { return l.Targets[id]; }, function (l, v) { l.Targets[id] = v; }, true));
        var spawn = add(numberField("Spawn weight of tile " + (id + 1), "Spawn",
                                    function (l) { return l.Spawn[id]; }, function (l, v) { l.Spawn[id] = v; }, true));
        var line = el("div", {class: "tile"}, [el("span", {class: "swatch", style: "background:" + COLOURS[id],
                                                             text: String(id + 1)}), target, spawn]);
        ui.tiles.push(line);
        tiles.push(line);
      })(id);
    }
    var mix = section("Objectives and spawn mix", [
      el("div", {class: "tile heading"}, [el("span", {text: "Tile"}), el("span", {text: "Collect"}),
                                          el("span", {text: "Spawn weight"})])].concat(tiles).concat([
      problemSlot("Targets"), problemSlot("Spawn")]));

    ui.stars = [0, 1, 2].map(function (i) {
      var input = el("input", {type: "text", inputmode: "numeric", autocomplete: "off",
                               "aria-label": "Score for " + (i + 1) + " star" + (i ? "s" : ""), "data-field": "StarScores",
                               class: "small"});
      input.addEventListener("change", starsTyped);
      return input;
    });
    var stars = section("Star scores", [
      el("p", {class: "hint", text: "Leave all three empty for the scale the game derives."}),
      el("div", {class: "stars"}, ui.stars), problemSlot("StarScores")]);

    ui.general = problemSlot("");
    ui.play = el("button", {type: "button", class: "primary", text: "Play", onclick: play});
    ui.share = el("button", {type: "button", text: "Share", onclick: share});
    ui.challenge = el("input", {type: "checkbox", "aria-label": "Challenge: the same board for everyone"});
    ui.challenge.addEventListener("change", function () { settings.challenge = ui.challenge.checked; save(); });
    ui.challengeSeed = el("input", {type: "text", inputmode: "numeric", class: "small", "aria-label": "Board seed"});
    ui.challengeSeed.addEventListener("change", function () {
      var value = ui.challengeSeed.value.trim();
      if (/^[0-9]{1,10}$/.test(value) && Number(value) <= 4294967295) settings.challengeSeed = Number(value);
      save();
      draw();
    });
    ui.link = el("input", {type: "text", readonly: "readonly", "aria-label": "Share link", class: "wide"});
    ui.shareNote = el("p", {class: "note", role: "status"});
    var actions = section("Play and share", [ui.general,
      el("div", {class: "buttons"}, [ui.play, ui.share]),
      el("label", {class: "check"}, [ui.challenge, document.createTextNode(" Challenge, board seed "), ui.challengeSeed]),
      ui.link, ui.shareNote]);

    ui.exported = el("textarea", {readonly: "readonly", rows: "6", "aria-label": "The level as a configuration row"});
    ui.importText = el("textarea", {rows: "4", "aria-label": "Paste a level", placeholder: "Paste a level here"});
    ui.file = el("input", {type: "file", accept: ".json,application/json", "aria-label": "Open a level file"});
    ui.file.addEventListener("change", function () {
      var file = ui.file.files && ui.file.files[0];
      if (!file) return;
      if (file.size > 65536) {
        ui.importNote.textContent = "The file is larger than a level can be (64 KiB).";
        return;
      }
      file.text().then(importText, function (error) { ui.importNote.textContent = "The file could not be read: " + error; });
      ui.file.value = "";
    });
    ui.exportNote = el("p", {class: "note", role: "status"});
    ui.importNote = el("p", {class: "note", role: "status"});
    var exchange = section("Export and import", [
      ui.exported,
      el("div", {class: "buttons"}, [el("button", {type: "button", text: "Copy", onclick: copyExport}),
                                     el("button", {type: "button", text: "Download", onclick: downloadExport})]),
      ui.exportNote, ui.importText,
      el("div", {class: "buttons"}, [el("button", {type: "button", text: "Import", onclick: function () {
        importText(ui.importText.value);
      }}), el("label", {class: "button"}, [document.createTextNode("Open file"), ui.file])]),
      ui.importNote]);

    ui.player = el("select", {"aria-label": "Player"});
    limits.players.forEach(function (name) { ui.player.appendChild(el("option", {value: name, text: name})); });
    ui.player.addEventListener("change", function () { settings.player = ui.player.value; save(); });
    ui.playouts = el("input", {type: "text", inputmode: "numeric", class: "small", "aria-label": "Playouts"});
    ui.seed = el("input", {type: "text", inputmode: "numeric", class: "small", "aria-label": "Seed"});
    [[ui.playouts, "playouts", 1, 100000], [ui.seed, "seed", 0, 4294967295]].forEach(function (entry) {
      entry[0].addEventListener("change", function () {
        var text = entry[0].value.trim();
        if (/^[0-9]{1,10}$/.test(text) && Number(text) >= entry[2] && Number(text) <= entry[3]) {
          settings[entry[1]] = Number(text);
          save();
        }
        draw();
      });
    });
    ui.measure = el("button", {type: "button", class: "primary", text: "Measure", onclick: measure});
    ui.cancel = el("button", {type: "button", text: "Cancel", onclick: cancel, disabled: "disabled"});
    ui.progress = el("progress", {max: "1", value: "0", "aria-label": "Playouts played"});
    ui.progressText = el("span", {class: "note"});
    ui.results = el("div", {class: "results", role: "status", "aria-live": "polite"});
    var measuring = section("Measure", [
      el("div", {class: "pair"}, [row("Player", ui.player), row("Playouts", ui.playouts), row("Seed", ui.seed)]),
      el("div", {class: "buttons"}, [ui.measure, ui.cancel]),
      el("div", {class: "progress"}, [ui.progress, ui.progressText]), ui.results]);

    document.body.appendChild(el("main", {id: "studio"}, [header, board, level, mix, stars, actions, exchange, measuring]));
    document.addEventListener("keydown", function (event) {
      if (!(event.ctrlKey || event.metaKey) || event.target.tagName === "INPUT" || event.target.tagName === "TEXTAREA") return;
      if (event.key === "z" && !event.shiftKey) { undo(); event.preventDefault(); }
      if (event.key === "y" || (event.key === "Z" && event.shiftKey)) { redo(); event.preventDefault(); }
    });
  }

  function starsTyped() {
    var texts = ui.stars.map(function (input) { return input.value.trim(); });
    if (texts.every(function (text) { return text === ""; })) {
      delete typed.StarScores;
      change(function (level) { level.StarScores = []; });
      draw();
      return;
    }
    if (!texts.every(function (text) { return /^-?[0-9]{1,9}$/.test(text); })) {
      typed.StarScores = "Write three whole numbers, or leave all three empty.";
      draw();
      return;
    }
    delete typed.StarScores;
    change(function (level) { level.StarScores = texts.map(function (text) { return parseInt(text, 10); }); });
    draw();
  }

  // Painting: a finger or the mouse down on a cell, then across cells, paints them with the brush;
  // the stroke is one step of undo.
  function bindPainting(grid) {
    var stroke = null;
    var paint = function (event) {
      var target = document.elementFromPoint(event.clientX, event.clientY);
      if (!target || !target.dataset || target.dataset.row === undefined || !grid.contains(target)) return;
      var r = Number(target.dataset.row);
      var c = Number(target.dataset.column);
      if (draft.Shape[r] && draft.Shape[r][c] !== brush) {
        draft.Shape[r][c] = brush;
        target.className = "cell c" + brush;
        stroke.changed = true;
      }
    };
    grid.addEventListener("pointerdown", function (event) {
      if (event.button !== undefined && event.button > 0) return;
      stroke = {before: JSON.stringify(draft), changed: false};
      if (grid.setPointerCapture) {
        try { grid.setPointerCapture(event.pointerId); } catch (error) { /* the pointer may have gone */ }
      }
      paint(event);
      event.preventDefault();
    });
    grid.addEventListener("pointermove", function (event) { if (stroke) paint(event); });
    var end = function () {
      if (!stroke) return;
      var finished = stroke;
      stroke = null;
      if (!finished.changed) return;
      past.push(finished.before);
      if (past.length > HISTORY) past.shift();
      future = [];
      refresh();
    };
    grid.addEventListener("pointerup", end);
    grid.addEventListener("pointercancel", end);
  }

  function drawGrid() {
    var rows = draft.Shape.length;
    var columns = rows ? draft.Shape[0].length : 0;
    if (ui.grid.dataset.size !== rows + "x" + columns) {
      ui.grid.textContent = "";
      ui.grid.style.gridTemplateColumns = "repeat(" + columns + ", 1fr)";
      for (var r = 0; r < rows; ++r) {
        for (var c = 0; c < columns; ++c) {
          ui.grid.appendChild(el("div", {class: "cell", "data-row": r, "data-column": c, role: "gridcell"}));
        }
      }
      ui.grid.dataset.size = rows + "x" + columns;
    }
    var cells = ui.grid.children;
    for (var i = 0; i < cells.length; ++i) {
      var code = draft.Shape[Number(cells[i].dataset.row)][Number(cells[i].dataset.column)];
      cells[i].className = "cell c" + code;
      cells[i].setAttribute("aria-label", CELLS[code] ? CELLS[code].name : "Ordinary");
    }
  }

  function draw() {
    ui.undo.disabled = !past.length;
    ui.redo.disabled = !future.length;
    ui.brushes.forEach(function (button) {
      button.setAttribute("aria-pressed", Number(button.dataset.code) === brush ? "true" : "false");
    });
    drawGrid();
    ui.fields.forEach(function (input) {
      // Text that is no number stays for the player to mend.
      if (!typed[input.dataset.field]) input.value = String(input.read(draft));
    });
    ui.pack.value = draft.Pack;
    ui.tiles.forEach(function (line, id) { line.hidden = id >= Math.max(draft.TilesAmount, 1); });
    ui.stars.forEach(function (input, i) {
      if (!typed.StarScores) input.value = draft.StarScores.length === 3 ? String(draft.StarScores[i]) : "";
    });

    // Each message beside its field; the ones for the level as a whole above Play.
    var messages = {};
    Object.keys(typed).forEach(function (field) { messages[field] = [{message: typed[field], refused: true}]; });
    (checked ? checked.problems : []).forEach(function (problem) {
      (messages[problem.field] = messages[problem.field] || []).push(problem);
    });
    document.querySelectorAll("[data-problem]").forEach(function (slot) {
      var list = messages[slot.dataset.problem] || [];
      slot.textContent = list.map(function (problem) { return problem.message; }).join(" ");
      slot.className = "problem" + (list.some(function (p) { return p.refused; }) ? " refused" : list.length ? " warned" : "");
    });
    document.querySelectorAll("[data-field]").forEach(function (input) {
      var list = messages[input.dataset.field] || [];
      input.setAttribute("aria-invalid", list.some(function (p) { return p.refused; }) ? "true" : "false");
    });
    var playable = checked && checked.ok && !Object.keys(typed).length;
    ui.play.disabled = !playable;
    ui.share.disabled = !playable;
    ui.measure.disabled = !playable || !!worker;
    ui.exported.value = playable ? checked.export : "";
    ui.challenge.checked = settings.challenge;
    ui.challengeSeed.value = String(settings.challengeSeed);
    ui.player.value = settings.player;
    ui.playouts.value = String(settings.playouts);
    ui.seed.value = String(settings.seed);
  }

  function linkUrl(withSeed) {
    var answer = JSON.parse(studio.check(configText(draft), withSeed ? 1 : 0, settings.challengeSeed >>> 0));
    return answer.ok ? answer.link : "";
  }

  function play() {
    var link = linkUrl(settings.challenge);
    if (!link) return;
    save();
    location.href = "./#level=" + link + "&from=studio";
  }

  function copyText(text, note, what) {
    var done = function () { note.textContent = what + " copied."; };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).then(done, function () {
        note.textContent = "The browser did not let the page copy; select the text and copy it.";
      });
    } else {
      note.textContent = "Select the text and copy it.";
    }
  }

  function share() {
    var link = linkUrl(settings.challenge);
    if (!link) return;
    ui.link.value = new URL("./#level=" + link, location.href).href;
    copyText(ui.link.value, ui.shareNote, settings.challenge ? "Challenge link" : "Link");
  }

  function copyExport() {
    if (ui.exported.value) copyText(ui.exported.value, ui.exportNote, "The level");
  }

  function downloadExport() {
    if (!ui.exported.value) return;
    var url = URL.createObjectURL(new Blob([ui.exported.value], {type: "application/json"}));
    var a = el("a", {href: url, download: "level-" + draft.Lvl + ".json"});
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 1000);
    ui.exportNote.textContent = "Saved as level-" + draft.Lvl + ".json.";
  }

  // Imported text is outside data: it goes through the same checks; a refused level leaves the
  // draft as it was.
  function importText(text) {
    var answer = JSON.parse(studio.check(String(text || ""), 0, 0));
    if (!answer.ok) {
      ui.importNote.textContent = "Not imported: " + answer.problems.filter(function (p) { return p.refused; })
        .map(function (p) { return p.message; }).join("; ");
      ui.importNote.className = "note refused";
      return;
    }
    typed = {};
    change(function (level) {
      var next = draftOf(answer);
      Object.keys(next).forEach(function (name) { level[name] = next[name]; });
    });
    draw();
    ui.importNote.textContent = "Imported level " + draft.Lvl + ".";
    ui.importNote.className = "note";
  }

  function percent(rate) { return (rate * 100).toFixed(1) + " %"; }

  function measure() {
    if (worker || !checked || !checked.ok) return;
    worker = new Worker(versioned("studio-worker.js"));
    var id = ++job;
    var request = {id: id, level: configText(draft), player: settings.player, seed: settings.seed,
                   playouts: settings.playouts};
    ui.results.textContent = "";
    ui.progress.max = request.playouts;
    ui.progress.value = 0;
    ui.progressText.textContent = "0 of " + request.playouts;
    ui.cancel.disabled = false;
    worker.onmessage = function (event) {
      var message = event.data;
      if (message.id !== job) return;
      if (message.error) {
        stop();
        ui.results.textContent = "Not measured: " + message.error;
        return;
      }
      if (!message.done) {
        ui.progress.value = message.played;
        ui.progressText.textContent = message.played + " of " + message.playouts;
        return;
      }
      stop();
      showResult(message.result, message.seconds, request);
    };
    worker.onerror = function (event) {
      stop();
      ui.results.textContent = "Not measured: " + (event.message || "the worker failed");
    };
    worker.postMessage(request);
    draw();
  }

  function stop() {
    if (worker) worker.terminate();
    worker = null;
    ui.cancel.disabled = true;
    draw();
  }

  function cancel() {
    job++;
    stop();
    ui.progressText.textContent = "Cancelled";
  }

  function showResult(result, seconds, request) {
    window.tumbletapStudio.result = result;
    window.tumbletapStudio.seconds = seconds;
    var lines = [];
    lines.push("Pass rate " + percent(result.passRate) + " (95 % interval " + percent(result.passLow) + " to " +
               percent(result.passHigh) + "): " + result.wins + " of " + result.playouts + " playouts won by " +
               result.player + ", seed " + request.seed + ".");
    if (result.movesUsed) {
      lines.push("Moves used by the wins: median " + result.movesUsed.median + " (quartiles " + result.movesUsed.low +
                 " to " + result.movesUsed.high + ") of " + result.moves + ".");
    } else {
      lines.push("No playout was won: no moves used to show.");
    }
    var curve = result.curve;
    if (curve && curve.applies) {
      lines.push(curve.count ? "On the designed curve it plays like levels " + curve.levels +
                               " (nearest: level " + curve.nearest + ", designed for " + percent(curve.nearestPass) +
                               (curve.chapter ? ", chapter " + curve.chapter : "") + ")."
                             : "It is outside every level's band of the designed curve; the nearest is level " +
                               curve.nearest + ", designed for " + percent(curve.nearestPass) + ".");
    } else if (curve) {
      lines.push("The designed curve is for the " + curve.player + " player under the " + curve.rules + " rule.");
    }
    lines.push((request.playouts / Math.max(seconds, 1e-6)).toFixed(0) + " playouts a second in this page.");
    ui.results.textContent = "";
    lines.forEach(function (line) { ui.results.appendChild(el("p", {text: line})); });
    if (result.suggestedStars) {
      var stars = result.suggestedStars;
      ui.results.appendChild(el("p", {}, [
        document.createTextNode("Star scores from the wins: " + stars.join(", ") + ". "),
        el("button", {type: "button", text: "Use these stars", onclick: function () {
          delete typed.StarScores;
          change(function (level) { level.StarScores = stars.slice(); });
          draw();
        }})]));
    }
  }

  function start(module) {
    studio = {
      check: module.cwrap("tt_studio_check", "string", ["string", "number", "number"]),
      decode: module.cwrap("tt_studio_decode", "string", ["string"])
    };
    limits = JSON.parse(module.cwrap("tt_studio_limits", "string", [])());
    restore();
    build();
    check();
    draw();
    window.tumbletapStudio = {
      draft: function () { return JSON.parse(JSON.stringify(draft)); },
      checked: function () { return checked; },
      decode: function (link) { return JSON.parse(studio.decode(link)); },
      result: null,
      seconds: 0
    };
    document.documentElement.dataset.studio = "ready";
  }

  // The module's log: warnings and errors as the browser's own, the rest as information.
  function log(line) {
    if (/^error: /.test(line)) console.error(line);
    else if (/^warning: /.test(line)) console.warn(line);
    else console.info(line);
  }

  var script = document.createElement("script");
  script.src = versioned("tumbletap-studio.js");
  script.onload = function () {
    TumbletapStudio({locateFile: function (path) { return versioned(path); }, printErr: log}).then(start, function (error) {
      document.body.textContent = "The level studio could not start: " + error;
    });
  };
  script.onerror = function () {
    document.body.textContent = "The level studio's files could not be loaded. Check the connection and reload.";
  };
  document.head.appendChild(script);
})();
