// The page around the game: what the core's ports hand over (browser_ports.cpp,
// browser_ui.cpp, web_main.cpp) is drawn, played and asked here, and the
// keys, menus, files and links of the page go back to the game as events.

var QuarzelPage = (function () {
  "use strict";

  const params = new URLSearchParams(location.search);
  const chosenLanguage = params.get("lang");
  const english = chosenLanguage ? chosenLanguage === "en" : /^en\b/i.test(navigator.language || "");

  const kKeysText =
    "Клавиши: стрелки или WASD — ходить, пробел — постоять на месте. Меню — как в окне игры. " +
    "Если браузер не отдаёт странице свою клавишу (F1, F3, F5, F6, Ctrl+S, Ctrl+H, Ctrl+L), годятся и другие: " +
    "? — решение, P — пауза, PageDown — следующий уровень, PageUp — предыдущий, M — звук, H — рекорды, " +
    "L — набор уровней. Свой набор можно и перетащить на страницу.";

  // The page's own texts, which the desktop game does not have.
  const pageEnglish = {
    [kKeysText]:
      "Keys: arrows or WASD move, space stands still. The menus are those of the game's window." +
      " Where the browser keeps a key for itself (F1, F3, F5, F6, Ctrl+S, Ctrl+H, Ctrl+L), others do too: " +
      "? shows the solution, P pauses, PageDown goes to the next level, PageUp to the previous one, M switches the " +
      "sound, H shows the hiscores, L chooses the pack. A pack of your own can also be dropped on the page.",
    "Открыть свой набор…": "Open your own pack…",
    "Скачать запись игры": "Download the game's tape",
    "Игра окончена. Обновите страницу, чтобы играть снова.": "The game has ended. Reload the page to play again.",
    "Сообщение": "Message",
    "Ввод": "Input",
    "Выберите набор": "Choose a pack",
    "Ссылка на уровень не читается.": "The level link cannot be read.",
  };

  function tr(russian) {
    if (!english) return russian;
    const key = russian.replace(/\r\n/g, "\n");
    if (key in QuarzelEnglish) return QuarzelEnglish[key];
    return key in pageEnglish ? pageEnglish[key] : russian;
  }

  // Each %N (N from 1 to 9) replaced by parts[N - 1] in one pass.
  function fillParts(text, parts) {
    return text.replace(/%([1-9])/g, (whole, n) => (n <= parts.length ? parts[n - 1] : whole));
  }

  const $ = (selector) => document.querySelector(selector);

  // ---- Events for the game: keys, menu commands, page requests ----------
  // Coded as browser_ports.cpp reads them.
  const kKeyEvent = 0x100;
  const kCommandEvent = 0x200;
  const kRequestEvent = 0x300;
  const kDownloadTape = 0;
  const kOpenOwnPack = 1;

  const events = [];
  let wakeGame = null;
  let modal = false;
  let ended = false;

  function post(event) {
    if (ended) return;
    events.push(event);
    if (wakeGame) wakeGame();
  }

  function wait(ms) {
    return new Promise((resolve) => {
      const done = () => {
        clearTimeout(timer);
        wakeGame = null;
        resolve();
      };
      // A timer's delay is a whole number of milliseconds, cut short: one
      // that woke the game before its task was due would wake it again.
      const timer = setTimeout(done, Math.ceil(ms));
      wakeGame = done;
    });
  }

  // The game's keys by KeyboardEvent.code, numbered as the core's Key.
  const gameKeys = {
    ArrowLeft: 0, KeyA: 0, ArrowRight: 1, KeyD: 1, ArrowUp: 2, KeyW: 2, ArrowDown: 3, KeyS: 3, Space: 4,
  };
  // The codes down now; a game key is down while any of its codes is.
  const held = new Set();
  const isDown = (key) => [...held].some((code) => gameKeys[code] === key);

  function releaseHeldKeys() {
    for (const key of new Set([...held].map((code) => gameKeys[code]))) post(kKeyEvent | (key << 1));
    held.clear();
  }

  // ---- Menus, as in the game's window ------------------------------------
  // Commands numbered as the core's MenuCommand; alternates for the keys a
  // browser may keep for itself.
  const menus = [
    ["Игра", [
      ["Новая", 0, "F2"], ["Пауза", 1, "F3", "P"], null,
      ["Отключить/включить звук", 2, "Ctrl+S", "M"], ["Рекорды", 3, "Ctrl+H", "H"], null,
      ["Выход", 4],
    ]],
    ["Уровень", [
      ["Следующий", 5, "F5", "PageDown"], ["Предыдущий", 6, "F6", "PageUp"], ["Рестарт", 7, "F8"],
      ["Выбрать...", 8, "F9"], null, ["Редактировать набор", 9], ["Набор уровней...", 10, "Ctrl+L", "L"],
    ]],
    ["?", [["Решение", 11, "F1", "?"], null, ["О программе...", 12]]],
  ];
  const shortcuts = new Map();

  function closeMenus() {
    for (const open of document.querySelectorAll(".menu.open")) open.classList.remove("open");
  }

  function buildMenus() {
    const bar = $("#menubar");
    // No destructuring here: emscripten's own JavaScript tools would mangle it.
    for (const shown of menus) {
      const name = shown[0];
      const items = shown[1];
      const menu = document.createElement("div");
      menu.className = "menu";
      const title = document.createElement("div");
      title.className = "menu-name";
      title.textContent = tr(name);
      title.addEventListener("click", (e) => {
        e.stopPropagation();
        const wasOpen = menu.classList.contains("open");
        closeMenus();
        if (!wasOpen && !modal && !ended) menu.classList.add("open");
      });
      const list = document.createElement("div");
      list.className = "menu-items";
      for (const item of items) {
        const line = document.createElement("div");
        if (item === null) {
          line.className = "menu-separator";
        } else {
          const caption = item[0];
          const command = item[1];
          const key = item[2];
          const alternate = item[3];
          line.className = "menu-item";
          line.dataset.command = command;
          line.innerHTML = "<span></span><span class=shortcut></span>";
          line.firstChild.textContent = tr(caption);
          line.lastChild.textContent = key ? key : "";
          line.addEventListener("click", (e) => {
            e.stopPropagation();
            closeMenus();
            post(kCommandEvent | command);
          });
          for (const k of [key, alternate]) if (k) shortcuts.set(k, command);
        }
        list.appendChild(line);
      }
      menu.append(title, list);
      bar.appendChild(menu);
    }
    document.addEventListener("click", closeMenus);
  }

  function shortcutOf(e) {
    if (e.key === "?") return "?";
    const name = /^F\d+$|^Page(Up|Down)$/.test(e.key) ? e.key : e.code.startsWith("Key") ? e.code.slice(3) : null;
    if (name === null) return null;
    return (e.ctrlKey || e.metaKey ? "Ctrl+" : "") + name;
  }

  function onKeyDown(e) {
    if (modal || ended) return;
    resumeAudio();
    if (e.key === "F10") {
      // F10 opens the first menu, or closes the one open, as in the window.
      e.preventDefault();
      const wasOpen = document.querySelector(".menu.open") !== null;
      closeMenus();
      if (!wasOpen) document.querySelector(".menu").classList.add("open");
      return;
    }
    const shortcut = shortcutOf(e);
    const plainLetter = shortcut && /^[A-Z]$/.test(shortcut) && !e.altKey;
    if (shortcut && shortcuts.has(shortcut) && (!plainLetter || !(e.code in gameKeys))) {
      e.preventDefault();
      closeMenus();
      if (!e.repeat) post(kCommandEvent | shortcuts.get(shortcut));
      return;
    }
    if (e.code in gameKeys && !e.ctrlKey && !e.metaKey && !e.altKey) {
      e.preventDefault();
      const key = gameKeys[e.code];
      if (e.repeat || held.has(e.code)) return;
      const wasDown = isDown(key);
      held.add(e.code);
      if (!wasDown) post(kKeyEvent | (key << 1) | 1);
    }
  }

  function onKeyUp(e) {
    if (!held.delete(e.code)) return;
    const key = gameKeys[e.code];
    // With another code of the same key still down (an arrow and its letter), the key stays down.
    if (!isDown(key)) post(kKeyEvent | (key << 1));
  }

  // ---- The playfield and the status bar ----------------------------------
  const strips = [];
  let playfield = null;
  let playfieldContext = null;
  let screenContext = null;
  const statusIcons = {};

  async function imageOf(path) {
    try {
      return await createImageBitmap(new Blob([FS.readFile(path)], { type: "image/png" }));
    } catch (error) {
      console.warn("quarzel: cannot read " + path + ": " + error);
      return null;
    }
  }

  async function loadStrips(files) {
    const images = await Promise.all(files.map(imageOf));
    images.forEach((image, i) => (strips[i] = image));
    statusIcons.crystal = await imageOf("/quarzel/icons/status_crystal.png");
    statusIcons.player = await imageOf("/quarzel/icons/status_player.png");
    // A desynchronized canvas goes to the display compositor by itself, past
    // the page's own compositing, which in Chromium costs more than the
    // drawing when only a few cells change ten times a second.
    screenContext = $("#screen").getContext("2d", { alpha: false, desynchronized: true });
    screenContext.imageSmoothingEnabled = false;
  }

  // A cell drawn goes to the screen at once, where the view shows it; a
  // view moved or a new playfield is drawn whole, once a frame at most, so a
  // page in the background draws nothing.
  const shownView = { left: 0, top: 0 };
  let wholeChanged = true;
  let presentAsked = false;

  function resetPlayfield(width, height) {
    playfield = document.createElement("canvas");
    playfield.width = Math.max(width, 1);
    playfield.height = Math.max(height, 1);
    playfieldContext = playfield.getContext("2d", { alpha: false });
    playfieldContext.fillStyle = "#000";
    playfieldContext.fillRect(0, 0, playfield.width, playfield.height);
    wholeChanged = true;
  }

  function paintSprite(context, strip, frame, x, y) {
    const image = strips[strip];
    if (image) {
      context.drawImage(image, frame * 24, 0, 24, 24, x, y, 24, 24);
    } else {
      context.fillStyle = "#808080";
      context.fillRect(x, y, 24, 24);
    }
  }

  function drawSprite(strip, frame, x, y) {
    paintSprite(playfieldContext, strip, frame, x, y);
    if (screenContext && !wholeChanged) paintSprite(screenContext, strip, frame, x + shownView.left, y + shownView.top);
  }

  function presentWhole() {
    presentAsked = false;
    if (!screenContext || !playfield) return;
    screenContext.fillStyle = "#000";
    screenContext.fillRect(0, 0, 524, 397);
    screenContext.drawImage(playfield, shownView.left, shownView.top);
    wholeChanged = false;
  }

  function refresh(left, top) {
    if (left !== shownView.left || top !== shownView.top) {
      shownView.left = left;
      shownView.top = top;
      wholeChanged = true;
    }
    if (wholeChanged && !presentAsked) {
      presentAsked = true;
      requestAnimationFrame(presentWhole);
    }
  }

  function setCaption(caption) {
    const shown = caption === "Quarzel for Windows" ? tr(caption) : caption;
    $("#caption").textContent = shown;
    document.title = shown;
  }

  let statusLine = "";

  // The status line in three parts, as the window's bar draws it: the level,
  // the crystals with the score right of the crystal icon, the lives right
  // of the player's.
  function showStatus(line) {
    if (line === statusLine) return;
    statusLine = line;
    const label = "Level:";
    const shown = line.startsWith(label) ? tr(label) + line.slice(label.length) : line;
    const parts = /^(.*?\d+)\s+(-?\d+\s+\$-?\d+)\s+([ -]\d+ ?)$/.exec(shown);
    const context = $("#status").getContext("2d");
    context.fillStyle = "#000";
    context.fillRect(0, 0, 528, 25);
    context.font = "bold 17px 'DejaVu Sans', Verdana, sans-serif";
    context.fillStyle = "rgb(0, 0, 255)";
    context.textBaseline = "middle";
    if (parts) {
      context.fillText(parts[1], 0, 13);
      context.fillText(parts[2], 133, 13);
      context.fillText(parts[3], 341, 13);
    } else {
      context.fillText(shown, 0, 13);
    }
    if (statusIcons.crystal) context.drawImage(statusIcons.crystal, 108, 0);
    if (statusIcons.player) context.drawImage(statusIcons.player, 320, 0);
  }

  // ---- Sound through Web Audio -------------------------------------------
  let audio = null;
  let playing = null;
  const decoded = new Map();

  function resumeAudio() {
    try {
      if (!audio) audio = new AudioContext();
      if (audio.state === "suspended") audio.resume();
    } catch (error) {
      audio = null;
    }
  }

  async function play(file) {
    if (!audio) return;
    try {
      if (!decoded.has(file)) decoded.set(file, await audio.decodeAudioData(FS.readFile(file).slice().buffer));
      // The newest sound replaces the one playing.
      if (playing) playing.stop();
      playing = audio.createBufferSource();
      playing.buffer = decoded.get(file);
      playing.connect(audio.destination);
      playing.start();
    } catch (error) {
      decoded.set(file, null);
    }
  }

  // ---- Dialogs -----------------------------------------------------------
  const box = () => $("#box");

  // Opens the dialog with the parts `shown` fills in and waits for it:
  // true for OK, false for Cancel or Escape.
  function runDialog(fill) {
    const dialog = box();
    for (const part of [".box-input", ".box-list", ".box-table", ".box-cancel", ".box-text", ".box-preview"]) {
      dialog.querySelector(part).hidden = true;
    }
    dialog.classList.remove("levels");
    dialog.querySelector(".box-ok").textContent = tr("OK");
    dialog.querySelector(".box-cancel").textContent = tr("Отмена");
    const focus = fill(dialog);
    modal = true;
    closeMenus();
    releaseHeldKeys();
    return new Promise((resolve) => {
      dialog.returnValue = "";
      dialog.addEventListener(
        "close",
        () => {
          modal = false;
          resolve(dialog.returnValue === "ok");
          // What the game writes on the answer (a hiscore, say) reaches the storage at once.
          setTimeout(store, 0);
        },
        { once: true }
      );
      dialog.showModal();
      (focus || dialog.querySelector(".box-ok")).focus();
    });
  }

  function setTexts(dialog, caption, title, text) {
    dialog.querySelector(".box-caption").textContent = caption;
    dialog.querySelector(".box-title").textContent = title;
    const paragraph = dialog.querySelector(".box-text");
    paragraph.textContent = text || "";
    paragraph.hidden = !text;
  }

  function decodeParts(coded) {
    if (coded === "") return [];
    return coded.split("\x1e").map((part) => (part[0] === "i" ? tr(part.slice(1)) : part.slice(1)));
  }

  async function showMessage(title, text, parts) {
    const shown = fillParts(tr(text), decodeParts(parts)).replace(/\r\n/g, "\n");
    await runDialog((dialog) => setTexts(dialog, tr("Сообщение"), tr(title), shown));
  }

  async function askText(title, text, offered) {
    let input = null;
    const ok = await runDialog((dialog) => {
      setTexts(dialog, tr("Ввод"), tr(title), tr(text));
      input = dialog.querySelector(".box-input");
      input.hidden = false;
      input.value = offered;
      input.select();
      return input;
    });
    return ok ? input.value : null;
  }

  async function showHiscores(coded) {
    const items = coded.split("\x1e");
    await runDialog((dialog) => {
      setTexts(dialog, tr("Таблица рекордов"), tr("Рекорды"), "");
      const table = dialog.querySelector(".box-table");
      table.hidden = false;
      table.replaceChildren();
      for (let i = 0; i + 1 < items.length; i += 2) {
        const row = table.insertRow();
        row.insertCell().textContent = items[i];
        const score = row.insertCell();
        score.className = "score";
        score.textContent = items[i + 1];
      }
    });
  }

  async function showAbout() {
    await runDialog((dialog) =>
      setTexts(
        dialog,
        tr("О программе"),
        "Quarzel " + tr("for Windows"),
        tr("Вам нужно собрать несколько кристаллов, чтобы пропустили в дверь. Помните: если сбросить камень на " +
           "врага, он взорвется.") + "\n\n" + tr("Made by the Quarzel team")
      )
    );
  }

  const baseName = (path) => path.slice(path.lastIndexOf("/") + 1);

  // Frame 0 of each strip shrunk to 5 x 5, smoothly so that thin details still tint the cell.
  let thumbnails = null;

  function previewThumbnails() {
    if (thumbnails) return thumbnails;
    thumbnails = strips.map((strip) => {
      const thumbnail = document.createElement("canvas");
      thumbnail.width = thumbnail.height = 5;
      const context = thumbnail.getContext("2d");
      context.imageSmoothingQuality = "high";
      if (strip) context.drawImage(strip, 0, 0, 24, 24, 0, 0, 5, 5);
      return thumbnail;
    });
    return thumbnails;
  }

  // The chooser's preview of level `level` (from 1), as the game reads it
  // (browser_ui.cpp, quarzel_level_preview).
  function drawPreview(figure, level, entry) {
    const entryText = allocateUTF8(entry);
    const coded = Module["_quarzel_level_preview"](level, entryText);
    _free(entryText);
    const lines = UTF8ToString(coded).split("\n");
    _free(coded);
    const context = figure.querySelector("canvas").getContext("2d");
    context.fillStyle = "#000";
    context.fillRect(0, 0, 405, 321);
    const shrunk = previewThumbnails();
    lines.slice(1).forEach((line, r) => {
      for (let c = 0; c < line.length; ++c) {
        const thumbnail = shrunk[line.charCodeAt(c) - 65];
        if (thumbnail) context.drawImage(thumbnail, c * 5, (r + 1) * 5);
      }
    });
    figure.querySelector("figcaption").textContent = lines[0];
  }

  // A list to choose from: the levels of the pack, with a preview, or the
  // packs. Returns the index chosen, or -1.
  async function choose(kind, coded, current) {
    const items = coded === "" ? [] : coded.split("\x1e");
    let list = null;
    const ok = await runDialog((dialog) => {
      if (kind === "level") {
        setTexts(dialog, tr("Выберите уровень"), tr("Выберите уровень"), "");
      } else {
        setTexts(dialog, tr("Выберите набор уровней"), tr("Выберите набор"), "");
      }
      list = dialog.querySelector(".box-list");
      list.hidden = false;
      list.replaceChildren(...items.map((item, i) => new Option(kind === "pack" ? baseName(item) : item, i)));
      list.selectedIndex = current >= 0 && current < items.length ? current : items.length > 0 ? 0 : -1;
      list.ondblclick = () => dialog.querySelector(".box-ok").click();
      // Return or Enter in the list is OK, as in the window's chooser.
      list.onkeydown = (e) => {
        if (e.key !== "Enter") return;
        e.preventDefault();
        dialog.querySelector(".box-ok").click();
      };
      list.onchange = null;
      if (kind === "level") {
        const figure = dialog.querySelector(".box-preview");
        figure.hidden = false;
        dialog.classList.add("levels");
        const show = () => list.selectedIndex >= 0 && drawPreview(figure, list.selectedIndex + 1, items[list.selectedIndex]);
        list.onchange = show;
        show();
      }
      dialog.querySelector(".box-cancel").hidden = false;
      return list;
    });
    return ok && list.selectedIndex >= 0 ? list.selectedIndex : -1;
  }

  // ---- Files: downloads, the player's own packs, the storage ------------
  function downloadBytes(name, bytes) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  function downloadFile(path) {
    try {
      downloadBytes(baseName(path), FS.readFile(path));
    } catch (error) {
      console.warn("quarzel: cannot read " + path);
    }
  }

  let storing = false;
  let storeAgain = false;
  let failedBefore = false;

  // Writes what changed in /persist to IndexedDB.
  function store() {
    if (storing) {
      storeAgain = true;
      return;
    }
    storing = true;
    FS.syncfs(false, (error) => {
      storing = false;
      // A file the game renamed while the storage was written fails the
      // write; one more a moment later takes the new name. A failure that
      // stays waits for the next regular store.
      if (error && !failedBefore) setTimeout(store, 1000);
      if (error && failedBefore) console.warn("quarzel: cannot store the player's files: " + error);
      failedBefore = Boolean(error);
      if (storeAgain) {
        storeAgain = false;
        store();
      }
    });
  }

  let ownPackPath = "";

  async function openOwnPack(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    let name = file.name.replace(/[\/\\]/g, "_");
    if (!/\.quarzel$/i.test(name)) name += ".quarzel";
    ownPackPath = "/persist/packs/" + name;
    FS.writeFile(ownPackPath, bytes);
    store();
    post(kRequestEvent | kOpenOwnPack);
  }

  function watchFiles() {
    const chooser = $("#pack-file");
    $("#own-pack").textContent = tr("Открыть свой набор…");
    $("#own-pack").addEventListener("click", () => !modal && chooser.click());
    chooser.addEventListener("change", () => {
      if (chooser.files.length > 0) openOwnPack(chooser.files[0]);
      chooser.value = "";
    });
    $("#tape").textContent = tr("Скачать запись игры");
    $("#tape").addEventListener("click", () => post(kRequestEvent | kDownloadTape));
    document.addEventListener("dragover", (e) => {
      e.preventDefault();
      document.body.classList.add("dragging");
    });
    document.addEventListener("dragleave", () => document.body.classList.remove("dragging"));
    document.addEventListener("drop", (e) => {
      e.preventDefault();
      document.body.classList.remove("dragging");
      if (!modal && e.dataTransfer.files.length > 0) openOwnPack(e.dataTransfer.files[0]);
    });
  }

  // ---- A level as a link: #level= and the level's lines ----------------
  // The lines are compressed as the editor's Qt does (qCompress: four bytes
  // of length, big-endian, then a zlib stream) and written in URL-safe
  // base64 without padding.
  let linkedPack = "";

  async function levelOfLink(coded) {
    const base64 = coded.replace(/-/g, "+").replace(/_/g, "/");
    const packed = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const stream = new Blob([packed.subarray(4)]).stream().pipeThrough(new DecompressionStream("deflate"));
    let text = await new Response(stream).text();
    // A level ends at an empty line.
    text = text.replace(/\r\n/g, "\n").replace(/\n*$/, "\n\n");
    return text;
  }

  // A short name from the level's text, so that each level keeps a hiscore table of its own.
  function nameOf(text) {
    let hash = 2166136261;
    for (let i = 0; i < text.length; ++i) hash = Math.imul(hash ^ text.charCodeAt(i), 16777619) >>> 0;
    return "link-" + hash.toString(16).padStart(8, "0") + ".quarzel";
  }

  async function readLevelLink() {
    const match = /^#level=([A-Za-z0-9_-]+)$/.exec(location.hash);
    if (!match) return;
    try {
      const text = await levelOfLink(match[1]);
      FS.mkdirTree("/links");
      linkedPack = "/links/" + nameOf(text);
      FS.writeFile(linkedPack, text);
    } catch (error) {
      linkedPack = "";
      showNotice(tr("Ссылка на уровень не читается."));
    }
  }

  function showNotice(text) {
    const notice = $("#notice");
    notice.textContent = text;
    notice.hidden = false;
  }

  // ---- Zoom: the largest whole number at which the page fits ------------
  function fitZoom() {
    const stage = $("#stage");
    const zoom = Math.max(
      1,
      Math.min(4, Math.floor(Math.min(innerWidth / stage.offsetWidth, innerHeight / stage.offsetHeight)))
    );
    stage.style.transform = zoom > 1 ? "scale(" + zoom + ")" : "";
    box().style.transform = stage.style.transform;
    document.body.style.height = stage.offsetHeight * zoom + "px";
  }

  // ---- Start: storage mounted and read, the link read, then the game ----
  function prepare() {
    document.documentElement.lang = english ? "en" : "ru";
    buildMenus();
    watchFiles();
    $("#keys").textContent = tr(kKeysText);
    addEventListener("keydown", onKeyDown);
    addEventListener("keyup", onKeyUp);
    addEventListener("pointerdown", resumeAudio);
    addEventListener("blur", releaseHeldKeys);
    addEventListener("resize", fitZoom);
    addEventListener("pagehide", store);
    document.addEventListener("visibilitychange", () => {
      if (document.hidden) store();
      if (wakeGame) wakeGame();
    });
    box().addEventListener("cancel", () => (box().returnValue = "cancel"));
    fitZoom();
    FS.mkdir("/persist");
    FS.mount(IDBFS, {}, "/persist");
    addRunDependency("storage");
    FS.syncfs(true, (error) => {
      if (error) console.warn("quarzel: cannot read the player's files: " + error);
      removeRunDependency("storage");
    });
    addRunDependency("link");
    readLevelLink().finally(() => removeRunDependency("link"));
    // What a game writes between its steps reaches the storage in a few seconds.
    setInterval(store, 5000);
  }

  function endGame() {
    ended = true;
    closeMenus();
    showNotice(tr("Игра окончена. Обновите страницу, чтобы играть снова."));
  }

  // The packed files' loader has put its own step there already.
  Module["preRun"] = (Module["preRun"] || []).concat([prepare]);

  return {
    english,
    tr,
    wait,
    takeEvent: () => (events.length > 0 ? events.shift() : -1),
    loadStrips,
    resetPlayfield,
    drawSprite,
    refresh,
    play,
    setCaption,
    showStatus,
    statusLine: () => statusLine,
    showMessage,
    askText,
    showHiscores,
    showAbout,
    choose,
    downloadBytes,
    downloadFile,
    store,
    ended: endGame,
    startingPack: () => linkedPack,
    ownPack: () => ownPackPath,
  };
})();
