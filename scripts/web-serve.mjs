// Serves the page of the browser build on 127.0.0.1: node scripts/web-serve.mjs [FOLDER] [--port N]
// Compresses what compresses (brotli, else gzip), all of it before it listens, as a production server
// serves files compressed ahead of time (compressing the module at the first request would cost
// seconds of the first visit), sends the right
// types (application/wasm lets the browser compile while it downloads), and asks browsers to check the
// page, its service worker and the levels beside it at every visit (the game's files are versioned by the page),
// with a validator (a weak ETag: the same for each encoding) so a check of an unchanged file is answered "304 Not Modified" without its bytes.
// Prints "Serving FOLDER at http://127.0.0.1:PORT/" once it listens. Stop it with Ctrl-C.
import {createHash} from 'node:crypto';
import {createServer} from 'node:http';
import {readdir, readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {promisify} from 'node:util';
import {brotliCompress, constants, gzip} from 'node:zlib';

const brotli = promisify(brotliCompress);
const gzipped = promisify(gzip);

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png',
  '.ttf': 'font/ttf', '.mp3': 'audio/mpeg', '.txt': 'text/plain; charset=utf-8', '.css': 'text/css; charset=utf-8',
};
const compressible = new Set(['.html', '.css', '.js', '.mjs', '.wasm', '.data', '.json', '.webmanifest', '.svg', '.ttf', '.txt']);

// The file as it is sent: its bytes, and compressed when it compresses.
async function prepare(file, mtime) {
  const raw = await readFile(file);
  const entry = {mtime, raw, etag: 'W/"' + createHash('sha256').update(raw).digest('base64url').slice(0, 22) + '"'};
  if (compressible.has(extname(file).toLowerCase()) && raw.length > 256) {
    [entry.br, entry.gzip] = await Promise.all([
      brotli(raw, {params: {[constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: raw.length}}),
      gzipped(raw, {level: 9})]);
  }
  return entry;
}

async function filesBelow(folder) {
  const found = [];
  for (const item of await readdir(folder, {withFileTypes: true}).catch(() => [])) {
    const path = join(folder, item.name);
    if (item.isDirectory()) found.push(...await filesBelow(path));
    else if (item.isFile()) found.push(path);
  }
  return found;
}

export async function startServer(folder, port = 0, host = '127.0.0.1') {
  const root = resolve(folder);
  const cache = new Map();  // path -> {mtime, raw, br, gzip}
  await Promise.all((await filesBelow(root)).map(async (file) => {
    const info = await stat(file);
    cache.set(file, await prepare(file, info.mtimeMs));
  }));
  let sentBytes = 0;
  const server = createServer(async (request, response) => {
    try {
      const url = new URL(request.url, 'http://localhost');
      let path = decodeURIComponent(url.pathname);
      if (path.endsWith('/')) path += 'index.html';
      const file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) {
        response.writeHead(403).end();
        return;
      }
      const info = await stat(file).catch(() => null);
      if (!info || !info.isFile()) {
        response.writeHead(404, {'Content-Type': 'text/plain'}).end('Not found: ' + path);
        return;
      }
      let entry = cache.get(file);
      if (!entry || entry.mtime !== info.mtimeMs) {
        entry = await prepare(file, info.mtimeMs);  // rebuilt while served
        cache.set(file, entry);
      }
      const extension = extname(file).toLowerCase();
      const headers = {'Content-Type': types[extension] || 'application/octet-stream'};
      headers['Cache-Control'] = /(^|\/)(index\.html|sw\.js|LevelsConfig\.json)$/.test(file) ? 'no-cache' : 'public, max-age=3600';
      headers['ETag'] = entry.etag;
      if (entry.br) headers['Vary'] = 'Accept-Encoding';
      if (String(request.headers['if-none-match'] || '').split(/\s*,\s*/).includes(entry.etag)) {
        response.writeHead(304, headers).end();
        return;
      }
      let body = entry.raw;
      const accepts = String(request.headers['accept-encoding'] || '');
      if (entry.br) {
        if (/\bbr\b/.test(accepts)) {
          body = entry.br;
          headers['Content-Encoding'] = 'br';
        } else if (/\bgzip\b/.test(accepts)) {
          body = entry.gzip;
          headers['Content-Encoding'] = 'gzip';
        }
        headers['Vary'] = 'Accept-Encoding';
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      sentBytes += body.length;
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch (error) {
      response.writeHead(500).end(String(error));
    }
  });
  return await new Promise((ready) => {
    server.listen(port, host, () => {
      const address = server.address();
      ready({server, url: `http://${host}:${address.port}/`, sentBytes: () => sentBytes,
             close: () => new Promise((done) => { server.closeAllConnections?.(); server.close(done); })});
    });
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const portAt = args.indexOf('--port');
  const port = portAt >= 0 ? Number(args[portAt + 1]) : 8080;
  const folder = args.find((arg, i) => !arg.startsWith('--') && (portAt < 0 || i !== portAt + 1)) || 'build/web/page';
  const {url} = await startServer(folder, port);
  console.log(`Serving ${folder} at ${url}`);
}
