// Module.simulate(levelId, player, seed, playouts): a promise of levels.csv of that shipped level as
// tumbletap-sim writes it for the same seed (its header line and its row), played by the level
// studio's module in its worker (StudioWeb.cpp's tt_studio_simulate), so the game's own module does
// not carry it. Rejected with the reason for a request it cannot play.
var simulation = null;  // the worker, started at the first request, and its requests waiting by id
Module['simulate'] = function(levelId, player, seed, playouts) {
  return new Promise(function(resolve, reject) {
    if (!simulation) {
      var worker = new Worker(Module['locateFile'] ? Module['locateFile']('studio-worker.js') : 'studio-worker.js');
      simulation = {worker: worker, waiting: new Map(), next: 0};
      worker.onmessage = function(event) {
        var message = event.data;
        var request = simulation.waiting.get(message.id);
        if (!request) return;
        simulation.waiting.delete(message.id);
        if (typeof message.csv === 'string') request.resolve(message.csv);
        else request.reject(new Error(message.error));
      };
      worker.onerror = function(event) {
        event.preventDefault();
        var waiting = simulation.waiting;
        simulation = null;
        waiting.forEach(function(request) {
          request.reject(new Error(event.message || "the worker's script did not load"));
        });
      };
    }
    var id = 'simulate ' + ++simulation.next;
    simulation.waiting.set(id, {resolve: resolve, reject: reject});
    simulation.worker.postMessage({id: id, simulate: {level: levelId, player: String(player), seed: seed >>> 0,
                                                      playouts: playouts}});
  });
};

// The day's level made off the page's thread, for the menu's Daily: the level studio's worker loads
// the studio's module and prints what native `tumbletap-sim --daily DATE` prints (DailyCheck.h).
// Module.dailyInWorker starts it (1 when it could); Module.dailyAnswer() is '' while it works, then
// once 'made\n' and what it printed, or 'failed ' and why (its files cannot be had, offline before
// they were ever kept, or no answer in time): the game then makes the level on the page's thread.
var dailyJob = null;
var dailyPatience = 20000;  // milliseconds the worker has to load and make the level
Module['dailyCancel'] = function() {
  if (dailyJob) {
    clearTimeout(dailyJob.timer);
    dailyJob.worker.terminate();
    dailyJob = null;
  }
};
Module['dailyInWorker'] = function(date, rules) {
  Module['dailyCancel']();
  if (typeof Worker === 'undefined') return 0;
  var job = {answer: ''};
  try {
    job.worker = new Worker(Module['locateFile'] ? Module['locateFile']('studio-worker.js') : 'studio-worker.js');
  } catch (error) {
    return 0;
  }
  var end = function(answer) {
    if (job.answer) return;
    job.answer = answer;
    clearTimeout(job.timer);
    job.worker.terminate();
    if (typeof _tt_daily_answered === 'function') _tt_daily_answered();  // a resting menu draws again
  };
  job.worker.onmessage = function(event) {
    var message = event.data;
    if (typeof message.daily === 'string') end('made\n' + message.daily);
    else if (message.error) end('failed ' + message.error);
  };
  job.worker.onerror = function(event) {
    event.preventDefault();
    end('failed ' + (event.message || "the worker's script did not load"));
  };
  job.timer = setTimeout(function() { end('failed no answer within ' + dailyPatience / 1000 + ' s'); }, dailyPatience);
  job.worker.postMessage({id: 'daily', daily: date, rules: rules});
  dailyJob = job;
  return 1;
};
Module['dailyAnswer'] = function() {
  if (!dailyJob || !dailyJob.answer) return dailyJob ? '' : 'failed no worker is making it';
  var answer = dailyJob.answer;
  dailyJob = null;
  return answer;
};
