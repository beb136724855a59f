// The level studio's measuring worker: plays a level's playouts with the simulator's module off the
// page's thread, a chunk at a time, and reports progress after each chunk. The page stops a
// measurement by ending the worker. The game's menu also asks it for the day's level ({daily: date,
// rules}), answered with what `tumbletap-sim --daily` prints ({daily: text}), and the game page's
// Module.simulate for a shipped level's row ({simulate: {level, player, seed, playouts}}, answered
// {csv: text}).
"use strict";
// The build's version, as the page asked for this script: the module's files are asked for with it.
var version = self.location.search;
importScripts("tumbletap-studio.js" + version);

// The module's log: warnings and errors as the browser's own, the rest as information.
var log = function (line) {
  if (/^error: /.test(line)) console.error(line);
  else if (/^warning: /.test(line)) console.warn(line);
  else console.info(line);
};
var ready = TumbletapStudio({locateFile: function (path) { return path + version; }, printErr: log}).then(function (module) {
  return {
    start: module.cwrap("tt_studio_measure_start", "string", ["string", "string", "number", "number"]),
    step: module.cwrap("tt_studio_measure_step", "number", ["number"]),
    result: module.cwrap("tt_studio_measure_result", "string", []),
    daily: module.cwrap("tt_studio_daily", "string", ["string", "string"]),
    simulate: module.cwrap("tt_studio_simulate", "string", ["number", "string", "number", "number"])
  };
});

self.onmessage = function (event) {
  var job = event.data;
  ready.then(function (studio) {
    if (job.daily !== undefined) {
      var printed = studio.daily(String(job.daily), String(job.rules || ""));
      if (/^error: /.test(printed)) self.postMessage({id: job.id, error: printed.slice(7)});
      else self.postMessage({id: job.id, daily: printed});
      return;
    }
    if (job.simulate !== undefined) {
      var s = job.simulate;
      var csv = studio.simulate(s.level | 0, String(s.player), s.seed >>> 0, s.playouts | 0);
      if (/^error: /.test(csv)) self.postMessage({id: job.id, error: csv.slice(7)});
      else self.postMessage({id: job.id, csv: csv});
      return;
    }
    var error = studio.start(job.level, job.player, job.seed >>> 0, job.playouts);
    if (error) {
      self.postMessage({id: job.id, error: error});
      return;
    }
    var started = performance.now();
    var next = function () {
      var played = studio.step(25);
      self.postMessage({id: job.id, played: played, playouts: job.playouts});
      if (played < job.playouts) {
        setTimeout(next, 0);
        return;
      }
      var seconds = (performance.now() - started) / 1000;
      self.postMessage({id: job.id, done: true, seconds: seconds, result: JSON.parse(studio.result())});
    };
    next();
  }, function (error) {
    self.postMessage({id: job.id, error: "the studio's module did not load: " + error});
  });
};
