// Plays a headless run's script (platform/script.h) in the web page, in
// headless Chromium, and writes what its "state" and "snap" commands ask for,
// taken from the page: the state snapshot the program hands the page, and the
// canvas's pixels as PNG. Each input command becomes the browser input a
// person would give (keys, pointer), and the next command waits until the
// program has taken every event and waits again.
//
//   node tools/web/page_run.js PAGE.html SCRIPT OUT_DIR [OPTION...]
//
// The options are the program's own (V5, M ...), given to the page in its
// address (tangra.html?args=V5+M); without them the page starts with V5.
//
// One command is the page's own: "keys A B ..." hands the page the keys
// all at once (as key events sent to the canvas in one go), so that the
// program takes the first while the others wait: "keys Enter Esc" has the
// Esc waiting when the solve starts.
//
// And a comment line "# page: download FILE" clicks the page's "Download
// the printer output" button and keeps the file it gives as FILE (the
// native run passes over it as a comment).
//
// Needs playwright-core (NODE_PATH) and Debian's chromium; prints the page's
// timings as JSON on its last line.
"use strict";
const fs = require("fs");
const path = require("path");
const os = require("os");
const { chromium } = require("playwright-core");

const [pagePath, scriptPath, outDir, ...options] = process.argv.slice(2);
if (!outDir) {
  console.error("usage: node tools/web/page_run.js PAGE.html SCRIPT OUT_DIR");
  process.exit(1);
}

const keyNames = {Enter: "Enter", Esc: "Escape", Tab: "Tab", ShiftTab: "Shift+Tab", Backspace: "Backspace",
                  Delete: "Delete", Insert: "Insert", Space: " ", Up: "ArrowUp", Down: "ArrowDown",
                  Left: "ArrowLeft", Right: "ArrowRight", Home: "Home", End: "End", PgUp: "PageUp",
                  PgDn: "PageDown"};
for (let i = 1; i <= 10; ++i) keyNames["F" + i] = "F" + i;

function browserKey(name) {
  if (keyNames[name]) return keyNames[name];
  if (name.length === 1) return name;
  throw new Error("unknown key " + name);
}

async function main() {
  const lines = fs.readFileSync(scriptPath, "utf8").split("\n");
  fs.mkdirSync(outDir, { recursive: true });
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tangra-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, args: args,
    viewport: { width: 700, height: 600 }, acceptDownloads: true });
  const timings = {};
  try {
    const page = context.pages()[0] || await context.newPage();
    const problems = [];
    page.on("pageerror", (e) => problems.push(e.message));
    page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
    const idle = async () => {
      await page.waitForFunction(() => window.tangra && window.tangra.idle(), null, { timeout: 120000 });
      if (problems.length) throw new Error("the page reported: " + problems.join("; "));
    };
    const query = options.length ? "?args=" + encodeURIComponent(options.join(" ")) : "";
    await page.goto("file://" + path.resolve(pagePath) + query);
    await idle();
    timings.first_wait_ms = await page.evaluate(() => tangra.firstWaitMs());
    const canvas = page.locator("#screen");
    const box = await canvas.boundingBox();
    const size = await page.evaluate(() => [document.getElementById("screen").width,
                                            document.getElementById("screen").height]);
    // The middle of screen pixel (x, y) in page coordinates.
    const at = (x, y) => [box.x + (x + 0.5) * box.width / size[0], box.y + (y + 0.5) * box.height / size[1]];
    let typed = false;  // the last input command typed text
    for (let n = 0; n < lines.length; ++n) {
      const line = lines[n].trim();
      const download = /^#\s*page:\s*download\s+(\S+)$/.exec(line);
      if (download) {
        const [file] = await Promise.all([page.waitForEvent("download", { timeout: 30000 }),
                                          page.click("#printout")]);
        await file.saveAs(path.join(outDir, download[1]));
        await idle();
        continue;
      }
      if (!line || line.startsWith("#")) continue;
      const space = line.indexOf(" ");
      const op = space < 0 ? line : line.slice(0, space);
      const rest = space < 0 ? "" : line.slice(space + 1);
      const words = rest.split(/\s+/).filter(Boolean).map(Number);
      switch (op) {
        case "key": await page.keyboard.press(browserKey(rest.trim())); break;
        case "keys":
          await page.evaluate((keys) => {
            const canvas = document.getElementById("screen");
            for (const key of keys)
              canvas.dispatchEvent(new KeyboardEvent("keydown", { key: key, bubbles: true, cancelable: true }));
          }, rest.trim().split(/\s+/).map(browserKey));
          break;
        case "type": await page.keyboard.type(rest); break;
        case "alt": await page.keyboard.press("Alt+" + rest.trim().toLowerCase()); break;
        case "ctrl": await page.keyboard.press("Control+" + rest.trim().toLowerCase()); break;
        case "move": await page.mouse.move(...at(words[0], words[1])); break;
        case "click":
          await page.mouse.move(...at(words[0], words[1]));
          await page.mouse.down();
          await page.mouse.up();
          break;
        case "drag":
          await page.mouse.move(...at(words[0], words[1]));
          await page.mouse.down();
          await page.mouse.move(...at(words[2], words[3]));
          await page.mouse.up();
          break;
        case "state":
          fs.writeFileSync(path.join(outDir, rest.trim()), (await page.evaluate(() => tangra.state())) + "\n");
          break;
        case "snap": {
          const data = await page.evaluate(() => document.getElementById("screen").toDataURL("image/png"));
          fs.writeFileSync(path.join(outDir, rest.trim()), Buffer.from(data.split(",")[1], "base64"));
          break;
        }
        default: throw new Error(scriptPath + " line " + (n + 1) + ": the page runner has no " + op);
      }
      await idle();
      // Enter on a typed problem: the time to the solution waiting for keys.
      if (op === "key" && rest.trim() === "Enter" && typed && timings.solve_ms === undefined)
        timings.solve_ms = await page.evaluate(() => tangra.lastBusyMs());
      if (op !== "state" && op !== "snap") typed = op === "type";
    }
    timings.exit_code = await page.evaluate(() => tangra.exitCode());
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(JSON.stringify(timings));
}

main().catch((e) => { console.error("page_run: " + (e && e.message ? e.message : e)); process.exit(1); });
