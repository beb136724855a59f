// What starting a sound effect costs the page (a figure for the README, not a test): in each page
// folder in turn, round after round, sound unlocked by a touch, then 2,000 shots of the tile-tap
// clip on one source, stopped every tenth shot, the promise work they leave included; prints the
// microseconds a shot, median of the rounds, and the audio nodes the shots made.
//   node bench/web/shots.mjs [--rounds N] FOLDER...
import {launch, Phone, startServer} from '../../tests/web/browser.mjs';

const options = process.argv.slice(2);
const at = options.indexOf('--rounds');
const rounds = at >= 0 ? Number(options.splice(at, 2)[1]) : 5;
if (options.length === 0) throw new Error('usage: node bench/web/shots.mjs [--rounds N] FOLDER...');

const browser = await launch();
const runs = options.map(() => []);
for (let round = 0; round < rounds; ++round) {
  for (const [index, folder] of options.entries()) {
    const server = await startServer(folder);
    const context = await browser.newContext(Phone);
    await context.addInitScript(() => {
      const made = {gains: 0, sources: 0};
      window.audioMade = made;
      const gain = AudioContext.prototype.createGain;
      AudioContext.prototype.createGain = function(...rest) { ++made.gains; return gain.apply(this, rest); };
      const source = AudioContext.prototype.createBufferSource;
      AudioContext.prototype.createBufferSource = function(...rest) { ++made.sources; return source.apply(this, rest); };
    });
    const page = await context.newPage();
    await page.goto(server.url + '?seed=3');
    await page.waitForFunction(() => {
      try { return window.Module.probe.button('Play'); } catch (e) { return false; }  // not running yet
    }, null, {timeout: 30000});
    await page.touchscreen.tap(195, 90);  // the logo: unlocks sound, does nothing else
    await page.waitForTimeout(2500);  // the clips decoded
    runs[index].push(await page.evaluate(async () => {
      // The page's own audio calls, as the module makes them (the page's script is not modular).
      const name = 'sounds/tile_tap.wav';
      const size = lengthBytesUTF8(name) + 1;
      const clip = _malloc(size);
      stringToUTF8(name, clip, size);
      const source = 9999;
      _tt_audio_one_shot(source, clip, 0.5);  // the source's own gain made, the clip looked up
      await new Promise((resolve) => setTimeout(resolve, 200));
      _tt_audio_stop(source);
      const before = {...window.audioMade};
      const shots = 2000;
      const started = performance.now();
      for (let shot = 0; shot < shots; ++shot) {
        _tt_audio_one_shot(source, clip, 0.5);
        if (shot % 10 === 9) await Promise.resolve().then(() => _tt_audio_stop(source));
      }
      await new Promise((resolve) => setTimeout(resolve, 0));
      const micros = (performance.now() - started) / shots * 1000;
      _tt_audio_stop(source);
      _free(clip);
      return {micros, gains: window.audioMade.gains - before.gains, sources: window.audioMade.sources - before.sources};
    }));
    await context.close();
    await server.close();
  }
}
await browser.close();
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
options.forEach((folder, index) => {
  const micros = runs[index].map((run) => run.micros);
  console.log(`${folder}: ${median(micros).toFixed(1)} µs a shot (${micros.map((m) => m.toFixed(1)).join(', ')}); ` +
              `2,000 shots made ${runs[index][0].sources} source nodes and ${runs[index][0].gains} gain nodes`);
});
