// Module.simulate(levelId, player, seed, playouts): levels.csv of that one level as tumbletap-sim
// writes it for the same seed (its header line and its row), played on the page's thread
// (WebSimulate.cpp). Throws with the reason for a request it cannot play.
Module['simulate'] = function(levelId, player, seed, playouts) {
  var size = lengthBytesUTF8(player) + 1;
  var name = _malloc(size);
  stringToUTF8(player, name, size);
  var text = UTF8ToString(_tt_simulate(levelId, name, seed >>> 0, playouts));
  _free(name);
  if (text.indexOf('error: ') === 0) throw new Error(text.slice(7));
  return text;
};

// Module.daily(date): what native `tumbletap-sim --daily DATE` prints for that date (DailyCheck.h);
// throws with the reason for a date it cannot make.
Module['daily'] = function(date) {
  var size = lengthBytesUTF8(date) + 1;
  var text = _malloc(size);
  stringToUTF8(date, text, size);
  var answer = UTF8ToString(_tt_daily(text));
  _free(text);
  if (answer.indexOf('error: ') === 0) throw new Error(answer.slice(7));
  return answer;
};
