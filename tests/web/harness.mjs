// SPDX-License-Identifier: GPL-3.0-or-later
// What the site and engine tests share: the site served on loopback by scripts/web/serve.py
// (with the log of its answers), Chromium started as the tests want it, and an X server of the
// tests' own for the engines that need a real display.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const webDir = process.env.LUMENICA_WEB_DIR || path.join(here, '..', '..', 'build-web');
export const chromium = process.env.LUMENICA_CHROMIUM || '/usr/bin/chromium';
export const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
export const DESIGN = {width: 1001, height: 567};

// The main window's canvas: 756 x 233 pixels for 378..770 nm across and 200..-200 down.
export const CANVAS_BORDER = 2;
export const mainColumn = nm => Math.floor((nm - 378) * 756 / 392 + 0.5);
export const BAND_ROW = 58;
export const H_LINES = [656, 486, 434, 410, 397];
export const SLIT = 3;

export function lineColumns(wavelengths) {
  const columns = new Set();
  for (const nm of wavelengths)
    for (let c = mainColumn(nm) - (SLIT >> 1); c < mainColumn(nm) - (SLIT >> 1) + SLIT; ++c)
      columns.add(c);
  return [...columns].sort((a, b) => a - b);
}

// Ends a child process of ours and waits until it has gone (at once if it has already).
function stopChild(child) {
  if (child.exitCode !== null || child.signalCode !== null)
    return Promise.resolve();
  return new Promise(done => { child.once('exit', done); child.kill(); });
}

// Serves `folder`; `requests` lists every answer as {method, path, status}, oldest first.
export function serve(folder = path.join(webDir, 'site')) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [path.join(here, '..', '..', 'scripts', 'web', 'serve.py'), folder, '0', '--log'],
                        {stdio: ['ignore', 'pipe', 'inherit']});
    const requests = [];
    let url = null, rest = '';
    child.on('error', reject);
    child.stdout.on('data', chunk => {
      const lines = (rest + chunk.toString()).split('\n');
      rest = lines.pop();
      for (const line of lines) {
        if (url === null) {
          url = line.trim();
          resolve({url, requests, stop: () => stopChild(child)});
          continue;
        }
        const [method, where, status] = line.split(' ');
        requests.push({method, path: where, status: Number(status)});
      }
    });
  });
}

export function launchChromium(extraArgs = []) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--hide-scrollbars', ...extraArgs];
  // Chromium's sandbox refuses to start as root; as any other user it stays on.
  if (process.geteuid && process.geteuid() === 0)
    args.push('--no-sandbox');
  return puppeteer.launch({executablePath: chromium, headless: true, args, protocolTimeout: 30000});
}

// An X server of our own on a free display, for engines that draw WebGL only with a display.
export function startX() {
  return new Promise((resolve, reject) => {
    const child = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1400x1000x24', '-nolisten', 'tcp', '-noreset'],
                        {stdio: ['ignore', 'pipe', 'ignore']});
    child.on('error', reject);
    child.stdout.once('data', chunk => resolve({display: ':' + chunk.toString().trim(),
                                                stop: () => stopChild(child)}));
  });
}

// The program has shown its main window in `page` (a puppeteer page).
export async function programShown(page, timeout = 30000) {
  await page.waitForFunction(() => window.lumenica && window.lumenica.lumenicaGeometry('Form5') !== '' &&
                                   performance.getEntriesByName('lumenica-shown').length > 0, {timeout});
}

export async function geometryIn(page, name) {
  const text = await page.evaluate(n => window.lumenica.lumenicaGeometry(n), name);
  assert.notEqual(text, '', `no control named ${name} is shown`);
  const [left, top, width, height] = text.split(',').map(Number);
  return {left, top, width, height};
}

export const same = (a, b, tolerance = 0) => a.every((v, i) => Math.abs(v - b[i]) <= tolerance);
