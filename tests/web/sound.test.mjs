// The music is not in the data package: the page fetches it once the menu is up. The menu takes
// touches while the music's request is still unanswered; the music starts when its file arrives,
// and a file that cannot be fetched is a warning and a game without music. Sound effects each
// start a source node of their clip and share the gain nodes of their volume.
import assert from 'node:assert/strict';
import {join} from 'node:path';
import {test} from 'node:test';

import {waitForLine, watchConsole} from './browser.mjs';
import {restingButton, tapButton, until} from './play.mjs';
import {pageFolder, useBrowser} from './setup.mjs';

const web = useBrowser();

const music = 'sounds/music.mp3';
const cases = [
  {name: 'arrives late', answer: (route) => route.fulfill({path: join(pageFolder, music), contentType: 'audio/mpeg'}),
   plays: true},
  {name: 'cannot be fetched', answer: (route) => route.abort('failed'), plays: false},
];

for (const c of cases) {
  test(`the menu takes touches before the music's file is answered; the music ${c.name}`, {timeout: 60000}, async () => {
    const context = await web.context();
    let asked;
    const held = new Promise((resolve) => { asked = resolve; });
    await context.route((url) => url.pathname.endsWith('/' + music), (route) => asked(route));
    const page = await context.newPage();
    const seen = watchConsole(page);
    await page.goto(web.url + '?seed=3&events=1');
    await waitForLine(seen, /^scene 1$/);
    const route = await held;
    // A first touch (on the logo, which does nothing) unlocks sound; the music waits for its file.
    await restingButton(page, 'Play');
    await page.touchscreen.tap(195, 90);
    await until(page, () => window.Module.probe.sound().unlocked);
    assert.deepEqual(await page.evaluate(() => window.Module.probe.sound().looping), []);

    await c.answer(route);
    if (c.plays) {
      await until(page, (file) => window.Module.probe.sound().looping.includes(file), 15000, music);
    } else {
      const end = performance.now() + 10000;
      while (!seen.warnings.some((line) => /^The music could not be loaded \(sounds\/music\.mp3: .*\); the game plays without it$/.test(line))) {
        assert.ok(performance.now() < end, 'no warning about the music: ' + seen.warnings.join('\n'));
        await page.waitForTimeout(50);
      }
      assert.deepEqual(await page.evaluate(() => window.Module.probe.sound().looping), []);
    }
    // The game plays on either way.
    const play = await restingButton(page, 'Play');
    await page.touchscreen.tap(play.x, play.y);
    await waitForLine(seen, /^scene 2$/);
    // A request that fails is also the browser's own console error.
    assert.deepEqual(seen.errors.filter((line) => c.plays || !/^Failed to load resource/.test(line)), []);
  });
}

test('each sound effect starts a source node of its clip and no gain node of its own', {timeout: 60000}, async () => {
  const context = await web.context();
  // Counts the audio nodes the page makes, and the clips the sources play once.
  await context.addInitScript(() => {
    const counts = {gains: 0, shots: []};
    window.audioCounts = counts;
    const createGain = AudioContext.prototype.createGain;
    AudioContext.prototype.createGain = function(...rest) {
      ++counts.gains;
      return createGain.apply(this, rest);
    };
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function(...rest) {
      if (!this.loop) counts.shots.push(this.buffer.duration);
      return start.apply(this, rest);
    };
  });
  const page = await context.newPage();
  const seen = watchConsole(page);
  await page.goto(web.url + '?seed=3&events=1');
  await waitForLine(seen, /^scene 1$/);
  await restingButton(page, 'Play');
  await page.touchscreen.tap(195, 90);
  await until(page, () => window.Module.probe.sound().unlocked);
  // A press of a menu button is the interface's tap sound: the first one makes its volume's gain.
  await tapButton(page, 'Settings');
  await tapButton(page, 'Exit');
  await until(page, () => window.audioCounts.shots.length >= 2);
  const before = await page.evaluate(() => ({gains: window.audioCounts.gains, shots: window.audioCounts.shots.length}));
  for (let press = 0; press < 3; ++press) {
    await tapButton(page, 'Settings');
    await tapButton(page, 'Exit');
  }
  await until(page, (count) => window.audioCounts.shots.length >= count, 15000, before.shots + 6);
  const after = await page.evaluate(() => window.audioCounts);
  assert.equal(after.gains, before.gains, 'gain nodes made by the later presses');
  const tap = after.shots[0];
  assert.ok(tap > 0 && after.shots.every((duration) => duration === tap), `the clips played: ${after.shots}`);
  assert.deepEqual(seen.errors, []);
});
