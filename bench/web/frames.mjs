// Frames and memory of the page while levels are played by touch, measured in Debian's chromium on
// this machine (figures for the README, not a test):
//   node bench/web/frames.mjs [PAGE_FOLDER] [--levels N] [--map-only]   (bench/web/frames.sh builds the page first)
//  1. a busy level played whole (level 29, 10 x 10, seed 1, the simple player's moves by touch, from
//     Start to its end), at full speed and with the CPU slowed 4x as a mid-range phone's is: the
//     main-thread time of every frame callback (engine frame, draw list, drawing), median, 95th
//     percentile and longest (goal at 4x: 95th percentile <= 4 ms);
//  2. the level map scrolled by a finger, up and down ten times, at 1x and 4x: the same frame figures;
//  3. what the drawing holds after each of ten levels played in one visit (from level 2 on, Next
//     after a win, Retry after a loss): WebGL texture pages and their bytes, cached canvases and
//     their bytes (goals at device scale 3: textures <= 32 MiB, canvases <= 16 MiB, flat).
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

import {launch, Phone, startServer, waitForLine, watchConsole} from '../../tests/web/browser.mjs';
import {collectedFrames, collectFrames, median, nextLevel, playLevel, playLevelQuietly, quantile, tapButton, throttle,
        until} from
  '../../tests/web/play.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const options = process.argv.slice(2);
const levelsAt = options.indexOf('--levels');
const levelCount = levelsAt >= 0 ? Number(options.splice(levelsAt, 2)[1]) : 10;
const mapAt = options.indexOf('--map-only');
const mapOnly = mapAt >= 0 && options.splice(mapAt, 1).length > 0;
const folder = options[0] || join(root, 'build/web/page');

const server = await startServer(folder);
const browser = await launch();

async function visit(query) {
  const context = await browser.newContext(Phone);
  // The shipped levels, whatever the folder beside the page holds.
  await context.route(server.url + 'LevelsConfig.json', (route) => route.fulfill({status: 503, body: ''}));
  const page = await context.newPage();
  const seen = watchConsole(page);
  await page.goto(server.url + query);
  if (query.includes('events=1')) {
    await waitForLine(seen, /^scene 2$/, {timeout: 30000});
  } else {
    await until(page, () => window.Module?.probe?.button('Start'), 30000);
  }
  return {context, page, seen};
}

// Without ?events=1: printing the event lines would be part of the frames measured.
async function busyLevel(rate) {
  const {context, page} = await visit('?seed=1&level=29');
  await throttle(context, page, rate);
  await tapButton(page, 'Start', 30000);
  await until(page, () => window.Module.probe.move(), 30000);
  await collectFrames(page);
  const {outcome, taps} = await playLevelQuietly(page);
  const frames = await collectedFrames(page);
  await context.close();
  return {rate, outcome, moves: taps, frames};
}

// A finger drawn along the menu's level map: ten strokes down and up, 0.3 s each, then the glide.
async function scrolledMap(rate) {
  const context = await browser.newContext(Phone);
  await context.route(server.url + 'LevelsConfig.json', (route) => route.fulfill({status: 503, body: ''}));
  const page = await context.newPage();
  await page.goto(server.url + '?seed=1');
  const first = await until(page, () => window.Module?.probe?.button('Level1'), 30000);
  const cdp = await throttle(context, page, rate);
  await page.waitForTimeout(1000);
  await collectFrames(page);
  const touch = (type, y) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: y === null ? [] : [{x: first.x, y}]});
  for (let stroke = 0; stroke < 10; ++stroke) {
    const [from, to] = stroke % 2 === 0 ? [250, 650] : [650, 250];
    await touch('touchStart', from);
    for (let i = 1; i <= 18; ++i) {
      await touch('touchMove', from + (to - from) * i / 18);
      await page.waitForTimeout(16);
    }
    await touch('touchEnd', null);
    await page.waitForTimeout(500);
  }
  const frames = await collectedFrames(page);
  await context.close();
  return {rate, frames};
}

async function levels(count) {
  const {context, page, seen} = await visit('?seed=1&level=2&events=1');
  await tapButton(page, 'Start', 30000);
  await waitForLine(seen, /^state (Started|Tutorial)$/, {timeout: 30000});
  const after = [];
  let from = 0;
  for (let level = 1; level <= count; ++level) {
    const outcome = await playLevel(page, seen, {from});
    await page.waitForTimeout(1500);  // the end panel's own animation
    after.push({level, outcome, ...await page.evaluate(() => window.Module.probe.memory())});
    if (level < count) from = await nextLevel(page, seen, outcome);
  }
  await context.close();
  return after;
}

const map = [await scrolledMap(1), await scrolledMap(4)];
const busy = mapOnly ? [] : [await busyLevel(1), await busyLevel(4)];
const held = mapOnly ? [] : await levels(levelCount);
await browser.close();
await server.close();

const ms = (value) => value.toFixed(2) + ' ms';
for (const {rate, frames} of map) {
  console.log(`the level map scrolled by a finger at ${rate}x CPU: frame callback median ${ms(median(frames))}, ` +
              `95th percentile ${ms(quantile(frames, 0.95))}, longest ${ms(Math.max(...frames))} over ` +
              `${frames.length} frames`);
}
for (const {rate, outcome, moves, frames} of busy) {
  console.log(`level 29 played whole at ${rate}x CPU (${moves} taps, ${outcome}): frame callback median ` +
              `${ms(median(frames))}, 95th percentile ${ms(quantile(frames, 0.95))}, longest ` +
              `${ms(Math.max(...frames))} over ${frames.length} frames`);
}
const mib = (bytes) => (bytes / 1048576).toFixed(1) + ' MiB';
for (const entry of held) {
  console.log(`after level ${entry.level} (${entry.outcome}): ${entry.textures} textures ${mib(entry.textureBytes)}, ` +
              `${entry.canvases} canvases ${mib(entry.canvasBytes)} (largest ${mib(entry.largestCanvasBytes)}; ` +
              `the screen is ${mib(entry.screenBytes)})`);
}
const peak = (key) => Math.max(...held.map((entry) => entry[key]));
if (held.length) console.log(`over ${held.length} levels: textures at most ${mib(peak('textureBytes'))} (goal 32 MiB), canvases at ` +
            `most ${mib(peak('canvasBytes'))} (goal 16 MiB)`);
