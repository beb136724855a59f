// The page's version (and so its offline copy and the browser's validators) depends only on what the
// page is made of: the assets staged again, packed again and the page written again from the same
// tree give the same data package, the same loader and the same version as the build.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {cpSync, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {test} from 'node:test';

import {pageFolder, root} from './setup.mjs';

const build = dirname(pageFolder);

function cached(name) {
  const found = readFileSync(join(build, 'CMakeCache.txt'), 'utf8').match(new RegExp(`^${name}:[A-Z]+=(.*)$`, 'm'));
  assert.ok(found, `${name} is not in the build's cache`);
  return found[1];
}

function script(file, definitions, cwd) {
  const args = Object.entries(definitions).map(([key, value]) => `-D${key}=${value}`);
  const run = spawnSync('cmake', [...args, '-P', join(root, 'cmake', file)], {cwd, encoding: 'utf8'});
  assert.equal(run.status, 0, `${file}: ${run.stdout}${run.stderr}`);
}

test('an unchanged tree staged, packed and written again keeps the page\'s version', {timeout: 180000}, () => {
  const scratch = mkdtempSync(join(tmpdir(), 'tumbletap-version-'));
  try {
    const page = join(scratch, 'page');
    cpSync(pageFolder, page, {recursive: true});
    const stage = join(scratch, 'stage');
    script('StageWebAssets.cmake', {SOURCE: join(root, 'assets'), DEST: stage, ICONS: join(page, 'icons'),
                                    MUSIC: join(page, 'sounds/music.mp3'),
                                    SOUNDS: join(build, 'host-tools/generated-assets/sounds'),
                                    LAME: cached('TUMBLETAP_LAME'), RSVG: cached('TUMBLETAP_RSVG')}, scratch);
    const loader = join(scratch, 'web-package.js');
    script('PackAssets.cmake', {PACKAGER: cached('TUMBLETAP_FILE_PACKAGER'), SOURCE: stage,
                                DATA: 'page/tumbletap.data', LOADER: loader}, scratch);
    assert.ok(readFileSync(join(page, 'tumbletap.data')).equals(readFileSync(join(pageFolder, 'tumbletap.data'))),
              'the data package differs');
    assert.equal(readFileSync(loader, 'utf8'), readFileSync(join(build, 'web-package.js'), 'utf8'));
    script('WritePage.cmake', {TEMPLATES: join(root, 'src/app/web'), PAGE: page}, scratch);
    assert.equal(readFileSync(join(page, 'build.txt'), 'utf8'), readFileSync(join(pageFolder, 'build.txt'), 'utf8'));
  } finally {
    rmSync(scratch, {recursive: true, force: true});
  }
});
