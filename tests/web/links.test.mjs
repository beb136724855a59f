// Level links and the daily challenge on a phone (390 x 844, by touch): a shared level opened from the
// address and played, its "Challenge a friend" link copied and opened twice on the same board, the
// page's back and the studio's way back, a damaged link's notice in the menu, and the day's level from
// the menu, which the page makes exactly as native tumbletap-sim --daily does. The end panel with its
// challenge goes to TUMBLETAP_WEB_SHOTS (default build/web/screenshots) as challenge-panel.png.
// TUMBLETAP_NATIVE_SIM names the native simulator (default build/asan/tools/sim/tumbletap-sim).
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {existsSync, mkdirSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {after, before, describe, test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {launch, Phone, startServer, storedFile, waitForLine, watchConsole} from './browser.mjs';
import {playLevel, tapButton, throttle, until} from './play.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const pageFolder = process.env.TUMBLETAP_WEB_PAGE || join(root, 'build/web/page');
const nativeSim = process.env.TUMBLETAP_NATIVE_SIM || join(root, 'build/asan/tools/sim/tumbletap-sim');
const noNative = existsSync(nativeSim) ? false : `no native simulator at ${nativeSim}`;
const shots = process.env.TUMBLETAP_WEB_SHOTS || join(root, 'build/web/screenshots');

let server;
let browser;

before(async () => {
  mkdirSync(shots, {recursive: true});
  server = await startServer(pageFolder);
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// What native tumbletap-sim --daily prints for a date.
function nativeDaily(date) {
  const scratch = mkdtempSync(join(tmpdir(), 'tumbletap-daily-'));
  try {
    const run = spawnSync(nativeSim, ['--daily', date], {
      encoding: 'utf8', timeout: 120000,
      env: {...process.env, ASAN_OPTIONS: 'detect_leaks=0', TUMBLETAP_ASSETS: join(root, 'assets'),
            TUMBLETAP_DATA_DIR: scratch}});
    assert.equal(run.status, 0, run.stderr);
    return run.stdout;
  } finally {
    rmSync(scratch, {recursive: true, force: true});
  }
}

// What the level studio's worker, which makes the menu's daily, prints for a date (shipped rules).
function workerDaily(page, date) {
  return page.evaluate((date) => new Promise((done, fail) => {
    const worker = new Worker(window.Module.locateFile('studio-worker.js'));
    worker.onmessage = (event) => {
      worker.terminate();
      if (typeof event.data.daily === 'string') done(event.data.daily);
      else fail(new Error(event.data.error));
    };
    worker.onerror = (event) => fail(new Error(event.message));
    worker.postMessage({id: 1, daily: date});
  }), date);
}

// A link's text without its seed: the same level, shared rather than challenged (the flags' seed bit
// cleared and the seed's varint, the last field, dropped).
function withoutSeed(text) {
  const bytes = [...Buffer.from(text, 'base64url')];
  assert.ok(bytes[1] & 1, 'the link carries a seed');
  let end = bytes.length - 1;
  while (end > 0 && bytes[end - 1] & 0x80) --end;
  bytes[1] &= ~1;
  return Buffer.from(bytes.slice(0, end)).toString('base64url');
}

async function openPage(context, address) {
  const page = await context.newPage();
  const seen = watchConsole(page);
  await page.goto(server.url + address);
  return {page, seen};
}

// Into the level the page opened: its Start, then its board.
async function startLevel(page, seen, from = 0) {
  await waitForLine(seen, /^scene 2$/, {from, timeout: 30000});
  await tapButton(page, 'Start');
  await waitForLine(seen, /^state (Started|Tutorial)$/, {from});
  return until(page, () => window.Module.probe.board());
}

describe('level links and the daily challenge', {concurrency: false}, () => {
  test('a shared level plays from its link; its challenge gives the friend the same board, twice',
       {timeout: 300000, skip: noNative}, async () => {
    const dailyLink = /^link (\S+)$/m.exec(nativeDaily('2027-01-05'))[1];
    const share = withoutSeed(dailyLink);
    const context = await browser.newContext(Phone);
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], {origin: server.url});
    try {
      // The shared level: played to its end, then "Challenge a friend" copies the link with the seed
      // that was played, and Home goes back to the menu.
      const {page, seen} = await openPage(context, '?events=1#level=' + share);
      assert.equal(await page.evaluate(() => location.hash), '', 'the address drops the link once read');
      const board = await startLevel(page, seen);
      assert.match(await playLevel(page, seen), /^(win|lose)$/);
      await until(page, () => window.Module.probe.button('Challenge'));
      await page.waitForTimeout(1500);  // the panel's stars and count-up
      await page.screenshot({path: join(shots, 'challenge-panel.png')});
      await tapButton(page, 'Challenge');
      const line = await waitForLine(seen, /Challenge link: /);
      const challenge = /Challenge link: (\S+)$/.exec(line)[1];
      const copied = await until(page, () => navigator.clipboard.readText().then((t) => t || null));
      assert.equal(copied, challenge);
      const text = new URL(challenge).hash.replace(/^#level=/, '');
      assert.notEqual(text, share, 'the challenge carries a seed');
      const before = seen.lines.length;
      await tapButton(page, 'Home');
      await waitForLine(seen, /^scene 1$/, {from: before});
      await page.close();

      // The friend opens the challenge twice, each time in a browser of their own (nothing stored
      // shared with the player's): the same board each time. The page's back leaves it.
      for (let time = 0; time < 2; ++time) {
        const elsewhere = await browser.newContext(Phone);
        try {
          const friend = await openPage(elsewhere, '?events=1#level=' + text);
          assert.equal(await startLevel(friend.page, friend.seen), board,
                       `the challenge's board, time ${time + 1}`);
          const mark = friend.seen.lines.length;
          await friend.page.evaluate(() => history.back());
          await waitForLine(friend.seen, /^scene 1$/, {from: mark});
          assert.deepEqual(friend.seen.errors, []);
        } finally {
          await elsewhere.close();
        }
      }

      // Opened from the studio, the level goes back to the studio's page.
      const studio = await openPage(context, '?events=1#level=' + text + '&from=studio');
      await startLevel(studio.page, studio.seen);
      await tapButton(studio.page, 'Pause');
      await tapButton(studio.page, 'Home');
      await studio.page.waitForURL(/\?studio$/, {timeout: 20000});
      await studio.page.close();
      assert.deepEqual(seen.errors, []);
    } finally {
      await context.close();
    }
  });

  test('a damaged link says why in the menu and starts no level', {timeout: 120000}, async () => {
    const context = await browser.newContext(Phone);
    try {
      const {page, seen} = await openPage(context, '?events=1#level=AQGysKoTBEZvb2QHBwCAAUl');
      await waitForLine(seen, /^scene 1$/, {timeout: 30000});
      await until(page, () => window.Module.probe.text('This level link cannot be played: the link is'));
      assert.ok(await page.evaluate(() => window.Module.probe.text('cut short')));
      assert.ok(seen.warnings.some((w) => /The level link cannot be played: the link is cut short/.test(w)),
                seen.warnings.join('\n'));
      await page.waitForTimeout(1000);
      assert.ok(!seen.lines.includes('scene 2'));
      // The menu plays on.
      await tapButton(page, 'Play');
      await waitForLine(seen, /^scene 2$/);
      assert.deepEqual(seen.errors, []);
    } finally {
      await context.close();
    }
  });

  // The day's level is made while the page goes on drawing (CPU slowed 4x, as a mid-range phone's):
  // in the level studio's worker, or, when the worker cannot load, on the page's thread a playout a
  // frame. Either way it is the native simulator's level for the day, link for link.
  const makings = [
    {name: 'in a worker', worker: true},
    {name: 'without the worker, in slices of the frames', worker: false},
  ];
  for (const making of makings) {
    test(`the daily challenge opens from the menu, made ${making.name}, as the native simulator makes it`,
         {timeout: 300000, skip: noNative}, async () => {
      const context = await browser.newContext(Phone);
      try {
        const {page, seen} = await openPage(context, '?events=1');
        await waitForLine(seen, /^scene 1$/, {timeout: 30000});
        const today = new Date().toISOString().slice(0, 10);
        const native = nativeDaily(today);
        if (making.worker) {
          assert.equal(await workerDaily(page, '2027-01-05'), nativeDaily('2027-01-05'));
        } else {
          // A worker whose script is not there, as offline before the studio's files were ever kept.
          await page.evaluate(() => {
            const Real = window.Worker;
            window.Worker = function () { return new Real('no-such-worker.js'); };
          });
        }
        assert.ok(await page.evaluate(() => window.Module.probe.text('A new level every day')));
        // The page's frames from the tap to the log's line that the level is made.
        await page.evaluate(() => {
          window.dailyFrames = {tapped: window.Module.probe.frameCount(), made: null};
          const info = console.info;
          console.info = function (line) {
            if (/^The daily challenge of .* is made/.test(line)) window.dailyFrames.made = window.Module.probe.frameCount();
            return info.apply(console, arguments);
          };
        });
        const cdp = await throttle(context, page, 4);
        await tapButton(page, 'Daily');
        const made = await waitForLine(seen, new RegExp(`The daily challenge of ${today} is made`), {timeout: 120000});
        await cdp.send('Emulation.setCPUThrottlingRate', {rate: 1});
        const frames = await page.evaluate(() => window.dailyFrames.made - window.dailyFrames.tapped);
        // Made in one go on the page's thread, the line would come three or four frames after the tap.
        assert.ok(frames >= 8, `the page drew ${frames} frames while the level was made`);
        assert.equal(seen.lines.some((l) => /made on the page's thread/.test(l)), !making.worker);
        // Its moves and pass rate are the native check's, and the link kept for the day is native's.
        const [, percent, moves] = /pass rate (\d+) %.*, moves (\d+),/.exec(native);
        assert.ok(made.endsWith(`${moves} moves, pass rate ${percent} %`), made);
        const id = today.replaceAll('-', '');
        await waitForLine(seen, new RegExp(`Playing level ${id} from outside the levels in force: the daily challenge of ${today}`));
        await until(page, () => window.Module.storagePending === false);
        const kept = JSON.parse(await storedFile(page, 'PlayerData')).Daily;
        assert.equal(kept.Date, today);
        assert.equal(kept.Link, /^link (\S+)$/m.exec(native)[1]);
        const board = await startLevel(page, seen);
        assert.ok(native.includes(`"Lvl":${id}`), native);
        if (making.worker) {
          await tapButton(page, 'Pause');
          await tapButton(page, 'Home');
          await waitForLine(seen, /^scene 1$/, {from: seen.lines.lastIndexOf('scene 2')});
          // Kept for the day: played again without being made again, on the same board.
          const mark = seen.lines.length;
          await tapButton(page, 'Daily');
          assert.equal(await startLevel(page, seen, mark), board);
          assert.ok(!seen.lines.slice(mark).some((l) => /is made/.test(l)));
        }
        assert.deepEqual(seen.errors, []);
      } finally {
        await context.close();
      }
    });
  }
});
