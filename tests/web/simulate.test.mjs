// The page simulates a level beside the game: Module.simulate (played by the level studio's module in
// its worker) gives for a level, player and seed the row native tumbletap-sim writes for them (its
// speed column aside), and the game goes on.
// TUMBLETAP_NATIVE_SIM names the native simulator (default build/asan/tools/sim/tumbletap-sim).
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';

import {waitForLine, watchConsole} from './browser.mjs';
import {root, useBrowser} from './setup.mjs';

const nativeSim = process.env.TUMBLETAP_NATIVE_SIM || join(root, 'build/asan/tools/sim/tumbletap-sim');

// levels.csv without its last column (playouts a second).
const withoutSpeed = (csv) => csv.trim().split('\n').map((line) => line.replace(/,[^,]*$/, '')).join('\n');

const web = useBrowser();

const cases = [
  {level: 5, player: 'objective', seed: 9, playouts: 12},
  {level: 12, player: 'random', seed: 3, playouts: 8},
];

test('a page simulates a level to the native simulator\'s numbers and the game goes on', {timeout: 240000,
     skip: existsSync(nativeSim) ? false : `no native simulator at ${nativeSim}`}, async () => {
  const scratch = mkdtempSync(join(tmpdir(), 'tumbletap-simulate-'));
  const context = await web.context();
  try {
    const page = await context.newPage();
    const seen = watchConsole(page);
    await page.goto(web.url + '?seed=3&events=1');
    await waitForLine(seen, /^scene 1$/);
    await waitForLine(seen, /^download OK$/);
    for (const c of cases) {
      const out = join(scratch, `${c.level}-${c.player}`);
      const run = spawnSync(nativeSim, ['--level-id', String(c.level), '--player', c.player, '--seed',
                                        String(c.seed), '--playouts', String(c.playouts), '--jobs', '1',
                                        '--no-progress', '--out', out],
                            {encoding: 'utf8', timeout: 120000,
                             env: {...process.env, ASAN_OPTIONS: 'detect_leaks=0',
                                   TUMBLETAP_ASSETS: join(root, 'assets'), TUMBLETAP_DATA_DIR: scratch}});
      assert.equal(run.status, 0, run.stderr);
      const expected = withoutSpeed(readFileSync(join(out, 'levels.csv'), 'utf8'));
      const actual = await page.evaluate((a) => window.Module.simulate(a.level, a.player, a.seed, a.playouts), c);
      assert.equal(withoutSpeed(actual), expected, `level ${c.level} by ${c.player}`);
    }
    const refused = await page.evaluate(async () => {
      try {
        await window.Module.simulate(5, 'nobody', 1, 3);
        return null;
      } catch (e) {
        return e.message;
      }
    });
    assert.equal(refused, 'unknown player "nobody"');

    // The game was left where it was: the menu still opens a level.
    const play = await page.evaluate(() => window.Module.probe.button('Play'));
    assert.ok(play, 'the menu is still shown');
    await page.touchscreen.tap(play.x, play.y);
    await waitForLine(seen, /^scene 2$/);
    assert.deepEqual(seen.errors, []);
  } finally {
    await context.close();
    rmSync(scratch, {recursive: true, force: true});
  }
});
