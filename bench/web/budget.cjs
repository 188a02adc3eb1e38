// The browser build's budgets, measured: the program's size after Brotli (wasm and JavaScript
// together, at most 1.5 MB), the content and the fonts separately, and the time to the first
// drawn frame in headless chromium beside the desktop game's cold start, in the same run.
//
//   scripts/web --build-only && cmake --build build/release --target zorvik
//   NODE_PATH=build/npm/node_modules node bench/web/budget.cjs [--runs N]
"use strict";
const {execFileSync, spawnSync} = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const {startServer, newProfile, launch, GamePage} = require("../../tests/web/browser.cjs");

const root = path.resolve(__dirname, "../..");
const site = path.join(root, "build/web/site");
const runs = Number((process.argv.indexOf("--runs") > 0 && process.argv[process.argv.indexOf("--runs") + 1]) || 5);
const budgetBytes = 1.5e6;

function brotliBytes(names) {
  let total = 0;
  for (const name of names) {
    const file = path.join(site, name);
    total += execFileSync("brotli", ["-c", "-q", "11", file], {maxBuffer: 1 << 28}).length;
  }
  return total;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1000).toFixed(0)} KB`;

async function webFirstFrames(server) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const profile = newProfile();
    const browser = await launch(profile);
    try {
      const game = await GamePage.open(browser, `${server.url}?seed=1`, {width: 540, height: 960});
      await game.line(/zorvik: first frame/, 60000);
      times.push(await game.page.evaluate(() => Module.zorvikPage.firstFrameMs));
    } finally {
      await browser.close();
      fs.rmSync(profile, {recursive: true, force: true});
    }
  }
  return times;
}

// The desktop game from process start to its first frame saved, on the offscreen driver.
function desktopFirstFrames() {
  const binary = path.join(root, "build/release/bin/zorvik");
  if (!fs.existsSync(binary)) return null;
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const data = fs.mkdtempSync(path.join(os.tmpdir(), "zorvik-budget-"));
    const started = process.hrtime.bigint();
    const run = spawnSync(binary, ["--screenshot", path.join(data, "shot.png"), "--at", "0",
                                   "--data-dir", data],
                          {env: {...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy"}});
    const ms = Number(process.hrtime.bigint() - started) / 1e6;
    fs.rmSync(data, {recursive: true, force: true});
    if (run.status !== 0) throw new Error(`${binary} failed: ${run.stderr}`);
    times.push(ms);
  }
  return times;
}

(async () => {
  const program = brotliBytes(["zorvik.wasm", "zorvik.js"]);
  const content = brotliBytes(["content.data", "content.js"]);
  const fonts = brotliBytes(["fonts.data", "fonts.js"]);
  const page = brotliBytes(["index.html", "page.js", "service_worker.js", "manifest.webmanifest"]);
  console.log("Sizes after Brotli (-q 11):");
  console.log(`  program (zorvik.wasm + zorvik.js)  ${kb(program)}  budget ${kb(budgetBytes)}: ` +
              (program <= budgetBytes ? "within" : "OVER"));
  console.log(`  content (content.data + .js)       ${kb(content)}`);
  console.log(`  fonts (fonts.data + .js)           ${kb(fonts)}`);
  console.log(`  page (html, page.js, worker, manifest) ${kb(page)}`);

  const server = await startServer();
  try {
    const web = await webFirstFrames(server);
    console.log(`First drawn frame, median of ${runs} cold starts:`);
    console.log(`  browser (headless chromium, software WebGL, fresh profile, local server) ` +
                `${median(web).toFixed(0)} ms  [${web.map((t) => t.toFixed(0)).join(", ")}]`);
    const desktop = desktopFirstFrames();
    if (desktop) {
      console.log(`  desktop (release build, offscreen driver, process start to saved frame) ` +
                  `${median(desktop).toFixed(0)} ms  [${desktop.map((t) => t.toFixed(0)).join(", ")}]`);
      console.log(`  browser / desktop: ${(median(web) / median(desktop)).toFixed(2)}`);
    } else {
      console.log("  desktop: build/release/bin/zorvik is missing (cmake --build build/release --target zorvik)");
    }
  } finally {
    server.stop();
  }
  process.exit(program <= budgetBytes ? 0 : 1);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
