// SPDX-License-Identifier: GPL-3.0-or-later
// Takes the picture of the main window at rest that the page shows in the window's place while
// the program loads: the site (build-web/site, without a still yet) opened in headless Chromium,
// the window's rectangle taken from the screen once the program has drawn it. So the picture is
// the program's own, pixel for pixel, and follows every change to its window.
//
//   node scripts/web/still.mjs SITE_DIR OUT.png   (puppeteer-core from tests/web, npm ci there)
// LUMENICA_CHROMIUM names the browser (default Debian's /usr/bin/chromium).
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.join(here, '..', '..');
const puppeteer = createRequire(path.join(repo, 'tests', 'web', 'package.json'))('puppeteer-core');
const [site, out] = process.argv.slice(2);
const chromium = process.env.LUMENICA_CHROMIUM || '/usr/bin/chromium';

const server = spawn('python3', [path.join(here, 'serve.py'), site, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
const url = await new Promise((resolve, reject) => {
  server.on('error', reject);
  server.stdout.once('data', chunk => resolve(chunk.toString().trim()));
});
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--hide-scrollbars'];
if (process.geteuid && process.geteuid() === 0)
  args.push('--no-sandbox');
const browser = await puppeteer.launch({executablePath: chromium, headless: true, args});
try {
  const page = await browser.newPage();
  await page.setViewport({width: 1280, height: 800, deviceScaleFactor: 1});
  await page.goto(url);
  await page.waitForFunction(() => window.lumenica && window.lumenica.lumenicaGeometry('Form5') !== '' &&
                                   performance.getEntriesByName('lumenica-shown').length > 0, {timeout: 60000});
  // A few frames more, so that every control has painted.
  for (let i = 0; i < 5; ++i)
    await page.evaluate(() => new Promise(resolve => requestAnimationFrame(() => resolve())));
  await new Promise(resolve => setTimeout(resolve, 300));
  const [x, y, width, height] = (await page.evaluate(() => window.lumenica.lumenicaGeometry('Form5'))).split(',').map(Number);
  const png = await page.screenshot({type: 'png', clip: {x, y, width, height}, captureBeyondViewport: false});
  fs.writeFileSync(out, png);
} finally {
  await browser.close();
  server.kill();
}
