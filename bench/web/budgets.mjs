// The page's budgets, measured in Debian's chromium on this machine (a figure for the README, not a
// test): node bench/web/budgets.mjs [PAGE_FOLDER]   (bench/web/budgets.sh builds the page first)
//  1. the first visit's transfer: every byte the server sends, compressed as it sends them, from an
//     empty browser until the page and its offline copy are complete (budget: 2 MiB); no request is
//     routed through playwright, which would turn the browser's HTTP cache off (and keep the offline
//     worker from registering), so the bytes are the ones a real first visit is sent;
//  2. the first frame of the loading scene: from the start of the navigation to the first frame the
//     page draws, on loopback, over fresh visits (budget: 1 s);
//  2b. the menu interactive (its Play button drawn, taking touches), from the start of the
//     navigation: a first visit, a repeat visit (HTTP cache and offline copy warm), an offline one,
//     and a first and a repeat visit with the CPU slowed 4x as a mid-range phone's is (budget 1.5 s);
//  3. one frame of a level whose every tile animates (level 29, 10 x 10): the main-thread time of
//     the browser's frame callback (the engine's frame, the draw list and the canvas's drawing),
//     over the last 600 frames (budget: 4 ms), with the sprites through WebGL and all in 2D, and
//     how many frames a second the browser delivers meanwhile.
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

import {launch, Phone, startServer, waitForLine, watchConsole} from '../../tests/web/browser.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const folder = process.argv[2] || join(root, 'build/web/page');
const visits = 7;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}
function quantile(values, q) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

const browser = await launch();
const levels = (route) => route.fulfill({status: 503, body: ''});

// Notes, in the page, when the menu's Play button is first drawn (ms from the navigation's start).
function watchMenu() {
  const look = () => {
    try {
      if (window.Module && window.Module.probe && window.Module.probe.button('Play')) {
        window.menuAt = performance.now();
        return;
      }
    } catch (e) {}  // the module is not running yet
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}
async function menuAt(page) {
  await page.waitForFunction(() => window.menuAt !== undefined, null, {timeout: 60000});
  return page.evaluate(() => window.menuAt);
}

// 1, 2 and 2b: fresh visits, each followed by a repeat and an offline one.
const transfers = [];
const firstFrames = [];
const menus = {first: [], repeat: [], offline: [], slowFirst: [], slowRepeat: []};
for (let visit = 0; visit < visits; ++visit) {
  const server = await startServer(folder);
  const context = await browser.newContext(Phone);
  await context.addInitScript(watchMenu);
  const page = await context.newPage();
  const seen = watchConsole(page);
  await page.goto(server.url + '?events=1');
  menus.first.push(await menuAt(page));
  await waitForLine(seen, /^scene 1$/);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 30000});
  await page.waitForTimeout(500);
  firstFrames.push(await page.evaluate(() => performance.getEntriesByName('tumbletap-first-frame')[0].startTime));
  transfers.push(server.sentBytes());
  await page.goto(server.url + '?events=1');
  menus.repeat.push(await menuAt(page));
  await context.setOffline(true);
  await page.goto(server.url + '?events=1');
  menus.offline.push(await menuAt(page));
  await context.close();

  const slow = await browser.newContext(Phone);
  await slow.addInitScript(watchMenu);
  const slowPage = await slow.newPage();
  const cdp = await slow.newCDPSession(slowPage);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
  await slowPage.goto(server.url + '?events=1');
  menus.slowFirst.push(await menuAt(slowPage));
  await slowPage.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 30000});
  await slowPage.waitForTimeout(500);
  await slowPage.goto(server.url + '?events=1');
  menus.slowRepeat.push(await menuAt(slowPage));
  await slow.close();
  await server.close();
}

// 3: a level with every tile moving, with the sprites through WebGL (the page's default) and with
// everything on the 2D canvas (?renderer=2d, what a browser without WebGL gets).
async function movingLevel(renderer) {
  const server = await startServer(folder);
  const context = await browser.newContext(Phone);
  await context.route(server.url + 'LevelsConfig.json', levels);
  const page = await context.newPage();
  const seen = watchConsole(page);
  await page.goto(server.url + '?seed=1&level=29&events=1' + (renderer === '2d' ? '&renderer=2d' : ''));
  await waitForLine(seen, /^scene 2$/);
  await page.waitForFunction(() => window.Module.probe.button('Start'), null, {timeout: 20000});
  await page.waitForTimeout(1200);
  const start = await page.evaluate(() => window.Module.probe.button('Start'));
  await page.touchscreen.tap(start.x, start.y);
  await waitForLine(seen, /^state Started$/);
  await page.waitForFunction(() => window.Module.probe.move() !== null, null, {timeout: 20000});
  const tiles = await page.evaluate(() => window.Module.probe.animateBoard());
  await page.waitForTimeout(1000);
  // The frames the browser delivers in five seconds (60 a second when nothing holds it back).
  const rate = await page.evaluate(() => new Promise((done) => {
    let count = 0;
    const started = performance.now();
    const tick = (now) => {
      ++count;
      if (now - started < 5000) requestAnimationFrame(tick); else done(count / ((now - started) / 1000));
    };
    requestAnimationFrame(tick);
  }));
  await page.waitForTimeout(Math.max(0, 600 / Math.max(rate, 1) * 1000 - 5000));
  const frames = await page.evaluate(() => window.Module.probe.frames());
  await context.close();
  await server.close();
  return {renderer, tiles, rate, frames};
}
const levelRuns = [await movingLevel('webgl'), await movingLevel('2d')];
await browser.close();

const kib = (bytes) => (bytes / 1024).toFixed(0) + ' KiB';
console.log(`first visit, compressed transfer: median ${kib(median(transfers))} ` +
            `(${transfers.map(kib).join(', ')}); budget 2048 KiB`);
console.log(`first frame of the loading scene: median ${median(firstFrames).toFixed(0)} ms ` +
            `(${firstFrames.map((t) => t.toFixed(0)).join(', ')} ms); budget 1000 ms`);
const launches = {first: 'a first visit', repeat: 'a repeat visit', offline: 'an offline visit',
                  slowFirst: 'a first visit at 4x CPU', slowRepeat: 'a repeat visit at 4x CPU'};
for (const [key, name] of Object.entries(launches)) {
  const times = menus[key];
  console.log(`menu interactive after ${name}: median ${median(times).toFixed(0)} ms ` +
              `(${Math.min(...times).toFixed(0)}-${Math.max(...times).toFixed(0)} ms); budget 1500 ms`);
}
for (const {renderer, tiles, rate, frames} of levelRuns) {
  console.log(`a frame of level 29 with ${tiles} tiles moving, sprites by ${renderer}: main thread median ` +
              `${median(frames).toFixed(2)} ms, 95th percentile ${quantile(frames, 0.95).toFixed(2)} ms, ` +
              `longest ${Math.max(...frames).toFixed(2)} ms over ${frames.length} frames, ` +
              `${rate.toFixed(0)} frames a second; budget 4 ms`);
}
