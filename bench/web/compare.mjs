// Two (or more) builds of the page side by side: level 29 (10 x 10, seed 1) played whole by touch
// with the CPU slowed as a phone's is, each page folder in turn, round after round, so a loaded
// machine weighs on them alike (figures for the README, not a test):
//   node bench/web/compare.mjs [--rate N] [--rounds N] [--preview S] FOLDER...
// (defaults: 4x CPU, 3 rounds, Start tapped as soon as it is there; --preview: seconds the target
// preview is read before Start, as a player does)
// Prints, per run, the frame callbacks' median, 95th percentile and longest, the texture bytes after
// the level, what the drawing did from Start to the end panel (copies made inside frames and between
// them, pictures first decoded inside a frame, interface redraws, texts laid out and numbers drawn from
// their glyphs, texts measured, glyphs rasterised) and the load average.
import {readFileSync} from 'node:fs';

import {launch, Phone, startServer} from '../../tests/web/browser.mjs';
import {collectedFrames, collectFrames, median, playLevelQuietly, quantile, tapButton, throttle, until} from
  '../../tests/web/play.mjs';

const options = process.argv.slice(2);
const take = (name, fallback) => {
  const at = options.indexOf(name);
  return at >= 0 ? Number(options.splice(at, 2)[1]) : fallback;
};
const rate = take('--rate', 4);
const rounds = take('--rounds', 3);
const preview = take('--preview', 0);
if (options.length === 0) {
  throw new Error('usage: node bench/web/compare.mjs [--rate N] [--rounds N] [--preview S] FOLDER...');
}

const browser = await launch();
for (let round = 1; round <= rounds; ++round) {
  for (const folder of options) {
    const server = await startServer(folder);
    const context = await browser.newContext(Phone);
    // The shipped levels, whatever the folder beside the page holds.
    await context.route(server.url + 'LevelsConfig.json', (route) => route.fulfill({status: 503, body: ''}));
    const page = await context.newPage();
    await page.goto(server.url + '?seed=1&level=29');
    await until(page, () => window.Module?.probe?.button('Start'), 30000);
    await throttle(context, page, rate);
    await page.waitForTimeout(preview * 1000);
    const before = await page.evaluate(() => window.Module.probe.memory());
    await tapButton(page, 'Start', 30000);
    await until(page, () => window.Module.probe.move(), 30000);
    await collectFrames(page);
    const {outcome, taps} = await playLevelQuietly(page);
    const frames = await collectedFrames(page);
    const memory = await page.evaluate(() => window.Module.probe.memory());
    await context.close();
    await server.close();
    const did = (key) => key in memory ? `${key} ${memory[key] - before[key]}` : null;
    const counts = ['copiesInFrame', 'copiesAhead', 'decodesInFrame', 'uiWhole', 'uiClipped', 'uiTexts',
                    'uiNumbers', 'textsMeasured', 'glyphsMade'].map(did).filter(Boolean).join(', ');
    const load = readFileSync('/proc/loadavg', 'utf8').split(' ')[0];
    console.log(`${folder} round ${round} at ${rate}x CPU (${taps} taps, ${outcome}): frame callback median ` +
                `${median(frames).toFixed(2)} ms, 95th percentile ${quantile(frames, 0.95).toFixed(2)} ms, longest ` +
                `${Math.max(...frames).toFixed(1)} ms over ${frames.length} frames; textures ` +
                `${(memory.textureBytes / 1048576).toFixed(1)} MiB; ${counts || 'no counts'}; load average ${load}`);
  }
}
await browser.close();
