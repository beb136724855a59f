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
