// The page side of the browser binding: draws each dialog from the layout
// generated out of the dialog templates, turns the user's actions into the
// dialog's notifications, and reaches the save folder. Events go to the
// screen one at a time: while the screen is busy (a message box, the folder
// picker, a file write) they wait in a queue, in order. The module cannot
// take a timer tick while it waits, so the Camera Setup clock does not move
// behind a message box as it does on Windows: its tick waits (one per
// timer, as WM_TIMER) and the clock catches up as soon as OK is pressed.
'use strict';

var CamPage = (function () {
  // Notification codes, command ids, event kinds and operation numbers are
  // the C++ side's own (ui/shared_codes.h), generated into layout.js.
  const codes = CAM_CODES;
  const {BN_CLICKED, CBN_SEL_CHANGE, CBN_SEL_END_OK, CBN_EDIT_CHANGE, CBN_EDIT_UPDATE,
         EN_SET_FOCUS, EN_KILL_FOCUS, EN_CHANGE, ID_OK, ID_CANCEL} = codes;
  const COMMAND = codes.EVENT_COMMAND;
  const TIMER = codes.EVENT_TIMER;
  const CLOSE = codes.EVENT_CLOSE;
  const SET_TEXT = codes.EVENT_SET_TEXT;
  // The closed height of a combo box with the dialog font; the template's
  // height is that of the dropped list.
  const COMBO_HEIGHT = 21;
  // The dialog font's line (page.css), and half of it.
  const LINE_HEIGHT = 13;
  const GROUP_TOP = 6;
  // A settings file is far smaller; a bigger file is read only this far,
  // which is enough for the load to see its wrong size.
  const READ_LIMIT = 65536;

  const layout = CAM_LAYOUT;
  const dialogs = new Map();
  const queue = [];
  let busy = true;  // until the first screen has opened

  // ---- the page's own texts ---------------------------------------------

  // Texts the page adds to the screens' own, Chinese first as every pair of
  // the screens.
  const TEXTS = {
    ok: ['确定', 'OK'],
    close: ['关闭', 'Close'],
    // Parts of fields without a label of their own, for a screen reader:
    // the MMS APN edit (its list reads "APN" in both languages) and the
    // camera clock.
    mmsApn: ['APN', 'APN'],
    clockYear: ['年', 'year'],
    clockMonth: ['月', 'month'],
    clockDay: ['日', 'day'],
    clockHour: ['时', 'hour'],
    clockMinute: ['分', 'minute'],
    clockSecond: ['秒', 'second'],
    browserFolder: ['浏览器存储', 'Browser storage'],
    ended: ['设置程序已关闭。', 'camsetup has ended.'],
    failed: ['无法打开此页面。', 'A screen could not be opened.'],
    again: ['重新开始', 'Start again'],
    // The card strip; %s is the card's name.
    cardRegion: ['SD 卡', 'SD card'],
    cardBrowser: ['正在使用浏览器存储。', 'Working in the browser\'s storage.'],
    cardChooseHint: ['选择 SD 卡以打开并保存其中的设置。',
        'Choose the SD card to open and save its settings.'],
    cardCard: ['SD 卡：%s', 'Card: %s'],
    cardAsk: ['SD 卡：%s。浏览器需要再次允许访问它。', 'Card: %s. The browser asks again for access to it.'],
    cardGone: ['SD 卡 %s 已不可用（已取出或访问被拒绝）。设置不会保存到别处：请重新选择 SD 卡，或选择浏览器存储。',
        'Card %s is gone (taken out, or access refused). Nothing is saved elsewhere: choose the card again, or the browser\'s storage.'],
    cardWriteRefused: ['SD 卡 %s 拒绝写入（可能已写保护）。文件没有保存。',
        'Card %s refused the write (it may be write-protected). The file was not saved.'],
    cardRefused: ['浏览器拒绝打开该文件夹（它不开放系统文件夹）。请选择 SD 卡的驱动器或卡上的文件夹，并在询问时允许编辑。',
        'The browser refused that folder (it keeps system folders to itself). Choose the SD card\'s drive or a folder on the card, and allow editing when asked.'],
    // Without a folder picker the status is made of sentences: what was
    // opened, what could not be read, where the files are kept, and how
    // they reach the card.
    cardDownloads: ['此浏览器不能打开文件夹：请打开 SD 卡上的 CFG.BIN 和 menu.dat。',
        'This browser cannot open a folder: open the card\'s CFG.BIN and menu.dat.'],
    cardOpened: ['已从 SD 卡打开：%s。', 'Opened from the card: %s.'],
    cardUnread: ['无法读取 %s：屏幕上显示的是出厂设置。请重新打开它。',
        'Could not read %s from the card: the screens show factory settings in its place. Open it again.'],
    cardHandOver: ['“生成配置”和“出厂设置”会下载文件，请将其复制到 SD 卡的根目录。',
        'Generate and Default download the files; copy them to the root of the card.'],
    // Where the browser shares files: the share sheet's "Save to Files".
    cardHandOverShare: ['“生成配置”或“出厂设置”之后点“保存到 SD 卡”：在共享菜单中选“存储到文件”，选 SD 卡的根目录，并替换那里的文件。',
        'After Generate or Default, tap "Save to the card": in the share sheet choose "Save to Files", then the root of the card, and replace the file there.'],
    cardReady: ['%s 已生成并校验，还没有交出：请点“保存到 SD 卡”，选“存储到文件”，选 SD 卡的根目录，并替换那里的文件。',
        '%s verified, not handed over yet: tap "Save to the card", choose "Save to Files", then the root of the card, and replace the file there.'],
    cardShared: ['%s 已交给共享菜单：请确认它存到了 SD 卡的根目录，替换了那里的文件。',
        '%s handed to the share sheet: check that it went to the root of the card, replacing the file there.'],
    cardDownloaded: ['%s 已下载：请将其复制到 SD 卡的根目录。',
        '%s downloaded: copy it to the root of the card.'],
    cardSave: ['保存到 SD 卡', 'Save to the card'],
    cardMemory: ['此浏览器不为本页面保存文件：文件只在本次访问中保留在内存里，重新加载页面就会丢失。',
        'This browser keeps no files for the page: they stay in memory for this visit, and a reload loses them.'],
    cardMemoryLost: ['浏览器存储拒绝了文件（可能已满）：本页面的文件只在本次访问中保留在内存里，重新加载页面就会丢失。',
        'The browser\'s storage refused a file (it may be full): the page\'s files stay in memory for this visit, and a reload loses them.'],
    cardNoneOpened: ['所选文件中没有 CFG.BIN（1320 字节）或 menu.dat（44 字节），没有改变任何设置。',
        'None of the chosen files is a CFG.BIN (1320 bytes) or a menu.dat (44 bytes); nothing was changed.'],
    cardUnreadAll: ['无法读取 %s，没有改变任何设置。', 'Could not read %s from the card; nothing was changed.'],
    cardChoose: ['选择 SD 卡', 'Choose card'],
    cardChooseAnother: ['选择其他 SD 卡', 'Choose another card'],
    cardAllow: ['允许访问 %s', 'Allow access to %s'],
    cardOpenFiles: ['打开 SD 卡上的文件', 'Open the card\'s files'],
    cardFileInput: ['SD 卡上的 CFG.BIN 和 menu.dat', 'The card\'s CFG.BIN and menu.dat'],
    cardUseBrowser: ['使用浏览器存储', 'Use the browser\'s storage'],
    dropCaption: ['警告', 'Warning'],
    dropText: ['此处输入的设置尚未生成。放弃这些设置并打开 SD 卡吗？',
        'Settings typed here have not been generated yet. Drop them and open the card?'],
    dropYes: ['放弃并打开', 'Drop them and open'],
    dropNo: ['保留', 'Keep them'],
  };

  // The interface language (0 Chinese, 1 English); the screens tell it.
  let interfaceLanguage = 1;

  function prefersChinese() {
    return String(navigator.language || '').toLowerCase() === 'zh-cn';
  }

  function pageText(key) { return TEXTS[key][interfaceLanguage]; }

  // What Windows itself draws (a message box's button) follows the
  // system's language, as the browser's language stands for it: any
  // Chinese, where the screens' own texts are Chinese for zh-CN only.
  function systemText(key) {
    return TEXTS[key][/^zh\b/i.test(String(navigator.language || '')) ? 0 : 1];
  }

  // Shows the page's text `key` in `node` (its text, or its attribute
  // `attribute`), now and whenever the interface language changes. A list
  // of keys shows their texts one after another, each taking the next of
  // `arg`'s list for its %s.
  const localized = new Set();

  function say(node, key, attribute, arg) {
    node.dataset.text = [].concat(key).join(' ');
    if (attribute) node.dataset.textIn = attribute;
    // The text's %s, such as a card's name.
    if (arg !== undefined) node.dataset.textArg = [].concat(arg).join('\n');
    else delete node.dataset.textArg;
    localized.add(node);
    render(node);
  }

  function unsay(node) {
    delete node.dataset.text;
    delete node.dataset.textIn;
    localized.delete(node);
  }

  function render(node) {
    const args = (node.dataset.textArg || '').split('\n');
    const text = node.dataset.text.split(' ').map((key) => {
      const one = pageText(key);
      return one.includes('%s') ? one.replace('%s', args.shift() || '') : one;
    }).join(interfaceLanguage === codes.LANGUAGE_CHINESE ? '' : ' ');
    const where = node.dataset.textIn;
    if (where === 'value') node.value = text;
    else if (where) node.setAttribute(where, text);
    else node.textContent = text;
  }

  // ---- events -----------------------------------------------------------

  function post(serial, kind, id, code) {
    // As WM_TIMER: at most one tick of a timer waits.
    if (kind === TIMER && queue.some((e) => e[0] === serial && e[1] === TIMER && e[2] === id)) return;
    queue.push([serial, kind, id, code]);
    if (!busy) pump();
  }

  async function pump() {
    busy = true;
    try {
      while (queue.length > 0) {
        const event = queue.shift();
        if (typeof event === 'function') {
          await event();
          continue;
        }
        await Module.ccall('web_event', null, ['number', 'number', 'number', 'number'], event,
                           {async: true});
      }
    } finally {
      busy = false;
    }
  }

  // Runs `work` between two events, when no screen is busy; resolves with
  // what it returns.
  function between(work) {
    return new Promise((resolve) => {
      queue.push(async () => {
        try {
          resolve(await work());
        } catch (error) {
          console.error(error);
          resolve(null);
        }
      });
      if (!busy) pump();
    });
  }

  // Trace lines are bytes: UTF-8 texts, but also fixed characters in code
  // page 936 (the coordinate dump's full stop), which UTF-8 cannot read.
  const utf8 = new TextDecoder('utf-8', {fatal: true});
  const cp936 = new TextDecoder('gbk');

  function traceLine(bytes) {
    let text;
    try {
      text = utf8.decode(bytes);
    } catch (error) {
      text = cp936.decode(bytes);
    }
    console.log(text);
  }

  function started() {
    busy = false;
    if (queue.length > 0) pump();
  }

  // ---- dialogs ----------------------------------------------------------

  function element(tag, className, parent) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (parent) parent.appendChild(node);
    return node;
  }

  function place(node, px, height) {
    node.style.left = px[0] + 'px';
    node.style.top = px[1] + 'px';
    node.style.width = px[2] + 'px';
    node.style.height = (height === undefined ? px[3] : height) + 'px';
  }

  function openDialog(serial, templateId) {
    const template = layout.dialogs[templateId];
    if (!template) return false;
    // A form, so the browser sees the password fields where it expects them;
    // it is never submitted.
    const root = element('form', 'dialog');
    root.autocomplete = 'off';
    root.noValidate = true;
    root.addEventListener('submit', (event) => event.preventDefault());
    root.hidden = true;
    root.setAttribute('role', 'dialog');
    root.dataset.template = String(templateId);
    root.setAttribute('aria-label', template.caption);

    // The title bar's parts are the dialog's own children: icon, caption,
    // close box.
    const icon = element('img', 'icon', root);
    icon.alt = '';
    icon.hidden = true;
    const caption = element('span', 'caption', root);
    caption.textContent = template.caption;
    const close = element('button', 'close', root);
    close.type = 'button';
    close.dataset.id = 'close';
    say(close, 'close', 'aria-label');
    close.tabIndex = -1;
    close.textContent = '\u2715';
    close.addEventListener('click', () => post(serial, CLOSE, 0, 0));

    const client = element('div', 'client', root);
    client.style.width = template.px[2] + 'px';
    client.style.height = template.px[3] + 'px';

    const dialog = {serial, template, root, caption, icon, client, controls: new Map(),
                    timers: new Map(), bitmaps: new Map()};
    for (const spec of template.controls) build(dialog, spec);
    root.addEventListener('keydown', (event) => onKey(dialog, event));
    // Joins the document only once the screen has opened, so what a test or
    // a user finds there is always a screen ready for input.
    dialogs.set(serial, dialog);
    return true;
  }

  // The document id of the text that control `id` of dialog `serial` shows.
  function textId(serial, id) { return 'd' + serial + '-' + id; }

  function build(dialog, spec) {
    const serial = dialog.serial;
    const id = spec.id;
    let node;
    let box = null;  // what is placed, when not the control itself
    let label = null;  // where the text goes, when not the control itself
    let edit = null;  // the edit field of a list that can be typed into
    switch (spec.kind) {
      case 'ltext':
      case 'ctext':
      case 'rtext':
        node = element('div', 'static ' + spec.kind);
        // A label of one line runs on past its box rather than wrap out of
        // sight where the browser's font is wider than the dialog font.
        if (spec.px[3] < 2 * LINE_HEIGHT) node.classList.add('line');
        label = node;
        label.id = textId(serial, id);
        break;
      case 'groupbox':
        node = element('div', 'group');
        label = element('span', 'legend', node);
        label.id = textId(serial, id);
        break;
      case 'edit':
        node = element('input', 'edit');
        node.type = 'text';
        node.autocomplete = 'off';
        node.spellcheck = false;
        if (spec.style & codes.ES_CENTER) node.style.textAlign = 'center';
        else if (spec.style & codes.ES_RIGHT) node.style.textAlign = 'right';
        if (spec.style & codes.ES_NUMBER) {
          // Typing takes digits only (pasting is not checked).
          node.inputMode = 'numeric';
          node.addEventListener('beforeinput', (event) => {
            if (event.inputType === 'insertText' && event.data && /\D/.test(event.data)) {
              event.preventDefault();
            }
          });
        }
        if (spec.style & codes.ES_PASSWORD) node.type = 'password';
        if (spec.style & codes.ES_READONLY) node.readOnly = true;
        // An input method's text counts once it is committed, as the edit
        // receives it then. An input event that is no user's input (a
        // script or an assistive technology set the value) sets the whole
        // text, as WM_SETTEXT does: the screen's filter sees it before the
        // byte limit.
        node.addEventListener('input', (event) => {
          unsay(node);
          if (event.isComposing) return;
          const entry = event instanceof InputEvent && Boolean(event.inputType);
          post(serial, entry ? COMMAND : SET_TEXT, id, EN_CHANGE);
        });
        node.addEventListener('compositionstart', () => { node.dataset.composing = '1'; });
        node.addEventListener('compositionend', () => {
          delete node.dataset.composing;
          post(serial, COMMAND, id, EN_CHANGE);
        });
        node.addEventListener('focus', () => post(serial, COMMAND, id, EN_SET_FOCUS));
        node.addEventListener('blur', () => post(serial, COMMAND, id, EN_KILL_FOCUS));
        break;
      case 'combobox':
        if ((spec.style & codes.CBS_DROPDOWNLIST) === codes.CBS_DROPDOWN) {
          // CBS_DROPDOWN: an edit field over the list's own field takes
          // typed text; typing leaves the list without a selection.
          box = element('div', 'combo-box');
          node = element('select', 'combo', box);
          edit = element('input', 'combo-edit', box);
          edit.type = 'text';
          edit.autocomplete = 'off';
          edit.spellcheck = false;
          edit.addEventListener('input', (event) => {
            node.selectedIndex = -1;
            if (event.isComposing) return;
            post(serial, COMMAND, id, CBN_EDIT_UPDATE);
            post(serial, COMMAND, id, CBN_EDIT_CHANGE);
          });
          edit.addEventListener('compositionend', () => {
            post(serial, COMMAND, id, CBN_EDIT_UPDATE);
            post(serial, COMMAND, id, CBN_EDIT_CHANGE);
          });
          // Up and Down step through the rows, Alt+Down and F4 open them.
          edit.addEventListener('keydown', (event) => {
            if ((event.altKey && event.key === 'ArrowDown') || event.key === 'F4') {
              event.preventDefault();
              if (typeof node.showPicker === 'function') node.showPicker();
              return;
            }
            if (event.altKey || event.ctrlKey || event.metaKey) return;
            const step = {ArrowDown: 1, ArrowUp: -1}[event.key];
            if (!step) return;
            event.preventDefault();
            const row = Math.max(0, Math.min(node.selectedIndex + step, node.options.length - 1));
            if (row === node.selectedIndex || node.options.length === 0) return;
            node.selectedIndex = row;
            node.dispatchEvent(new Event('change'));
          });
        } else {
          node = element('select', 'combo');
        }
        node.addEventListener('change', () => {
          if (edit) edit.value = rowTextOf(node, node.selectedIndex);
          post(serial, COMMAND, id, CBN_SEL_END_OK);
          post(serial, COMMAND, id, CBN_SEL_CHANGE);
        });
        break;
      case 'pushbutton':
      case 'defpushbutton':
        node = element('button', spec.kind === 'defpushbutton' ? 'push default' : 'push');
        node.type = 'button';
        label = node;
        node.addEventListener('click', () => post(serial, COMMAND, id, BN_CLICKED));
        break;
      case 'checkbox':
        box = element('label', 'check');
        node = element('input', '', box);
        node.type = 'checkbox';
        label = element('span', '', box);
        node.addEventListener('click', () => post(serial, COMMAND, id, BN_CLICKED));
        break;
      default:
        return;
    }
    node.dataset.id = String(id);
    const placed = box || node;
    // Where the template puts what is seen of the control. The frame's top
    // line runs through the middle of its text.
    let home = spec.px;
    if (spec.kind === 'groupbox') {
      home = [spec.px[0], spec.px[1] + GROUP_TOP, spec.px[2], spec.px[3] - GROUP_TOP];
    } else if (spec.kind === 'combobox') {
      home = [spec.px[0], spec.px[1], spec.px[2], COMBO_HEIGHT];
    }
    place(placed, home);
    if ('tabIndex' in node && node.tagName !== 'DIV') node.tabIndex = spec.tabstop ? 0 : -1;
    if (edit) {
      // The edit field is where the focus goes, as on Windows.
      edit.tabIndex = node.tabIndex;
      node.tabIndex = -1;
    }
    // Named by the label an owner reads beside it, or from its frame
    // (make_layout.py); a part of a field, such as the clock's year, by the
    // page's own text.
    if (spec.labels && spec.labels.length > 0) {
      const names = spec.labels.map((label) =>
        typeof label === 'number' ? textId(serial, label) : partName(dialog, label));
      for (const named of [node, edit]) {
        if (named) named.setAttribute('aria-labelledby', names.join(' '));
      }
    }
    const control = {spec, node, box, label, edit, home};
    if (label) label.textContent = spec.text;
    else if (spec.kind === 'edit') node.value = spec.text;
    setDisabled(control, spec.disabled);
    setHidden(control, !spec.visible);
    dialog.client.appendChild(placed);
    dialog.controls.set(id, control);
  }

  // The id of a hidden text of the dialog that reads the page's text `key`.
  function partName(dialog, key) {
    const id = 'd' + dialog.serial + '-' + key;
    if (!dialog.root.querySelector('#' + id)) {
      const part = element('span', 'part', dialog.root);
      part.id = id;
      part.hidden = true;
      say(part, key);
    }
    return id;
  }

  function setDisabled(control, disabled) {
    const node = control.node;
    if ('disabled' in node) node.disabled = disabled;
    else node.toggleAttribute('disabled', disabled);
    if (control.edit) control.edit.disabled = disabled;
    if (control.box) control.box.classList.toggle('disabled', disabled);
  }

  function isDisabled(control) { return control.node.hasAttribute('disabled'); }

  function setHidden(control, hidden) {
    control.node.hidden = hidden;
    if (control.box) control.box.hidden = hidden;
  }

  // ---- reflow -----------------------------------------------------------

  // A dialog wider than the screen is reflowed (ui/web/reflow.js); on a
  // touch screen its controls grow to a finger's size. Otherwise every
  // control stays where the template puts it.
  const coarse = window.matchMedia ? window.matchMedia('(pointer: coarse)') : null;

  function fit(dialog) {
    if (dialog.root.hidden || !dialog.root.isConnected) return;
    const size = dialog.template.px;
    const style = getComputedStyle(dialog.root);
    const borders = parseFloat(style.borderLeftWidth) + parseFloat(style.borderRightWidth);
    const pad = parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--desk-pad'));
    const room = document.documentElement.clientWidth;
    const flow = size[2] + 2 * (pad || 0) + borders > room;
    const touch = coarse !== null && coarse.matches;
    dialog.root.classList.toggle('flow', flow);
    dialog.root.classList.toggle('touch', touch);
    document.getElementById('desk').classList.toggle('flow', flow);
    const items = [];
    for (const control of dialog.controls.values()) {
      if (!control.node.hidden) items.push({id: control.spec.id, kind: control.spec.kind,
                                            rect: control.home});
    }
    const pictures = Array.from(dialog.bitmaps, ([id, picture]) => ({id, rect: picture.home}));
    const measure = (id, width) => {
      const control = dialog.controls.get(id);
      const node = control.box || control.node;
      node.classList.add('narrowed');
      node.style.width = width + 'px';
      node.style.height = 'auto';
      return node.scrollHeight;
    };
    const laid = CamReflow.arrange({items, pictures, client: [size[2], size[3]], touch, measure,
                                    width: flow ? room - borders : null});
    for (const control of dialog.controls.values()) {
      const rect = laid.places.get(control.spec.id) || control.home;
      place(control.box || control.node, rect);
      // A label made narrower takes the lines it needs.
      control.node.classList.toggle('narrowed', rect[2] < control.home[2]);
    }
    // A picture scaled down keeps its own box, drawn smaller.
    for (const [id, picture] of dialog.bitmaps) {
      const rect = laid.pictures.get(id) || picture.home;
      place(picture, [rect[0], rect[1], picture.home[2], picture.home[3]]);
      const scale = rect[2] / picture.home[2];
      picture.style.transform = scale < 1 ? 'scale(' + scale + ')' : '';
    }
    dialog.client.style.width = laid.client[0] + 'px';
    dialog.client.style.height = laid.client[1] + 'px';
  }

  // Text and shown controls change in bursts while a screen sets itself up:
  // one reflow after the burst.
  function refit(dialog) {
    if (dialog.refit) return;
    dialog.refit = true;
    queueMicrotask(() => {
      dialog.refit = false;
      const root = dialog.root;
      if (root.classList.contains('flow') || root.classList.contains('touch')) fit(dialog);
    });
  }

  function fitAll() {
    for (const dialog of dialogs.values()) fit(dialog);
  }
  window.addEventListener('resize', fitAll);
  if (coarse && coarse.addEventListener) coarse.addEventListener('change', fitAll);
  // Texts made narrower are measured: again once the fonts are in.
  if (document.fonts) document.fonts.ready.then(fitAll);

  function presentDialog(serial) {
    const dialog = dialogs.get(serial);
    if (!dialog) return;
    dialog.root.hidden = false;
    document.getElementById('desk').appendChild(dialog.root);
    fit(dialog);
    document.title = dialog.caption.textContent;
    // As WM_INITDIALOG returning TRUE: the first tab stop takes the focus.
    const stops = tabStops(dialog);
    if (stops.length > 0) stops[0].focus();
    if (document.documentElement.dataset.ready !== '1') {
      document.documentElement.dataset.ready = '1';
      // For measurements: the time from navigation to a usable first screen.
      if (performance.mark) performance.mark('camsetup-ready');
    }
  }

  function closeDialog(serial) {
    const dialog = dialogs.get(serial);
    if (!dialog) return;
    for (const timer of dialog.timers.values()) clearInterval(timer);
    for (const node of localized) {
      if (dialog.root.contains(node)) localized.delete(node);
    }
    dialogs.delete(serial);
    dialog.root.remove();
  }

  function tabStops(dialog) {
    const stops = [];
    for (const control of dialog.controls.values()) {
      if (control.spec.tabstop && !control.node.hidden && !isDisabled(control)) {
        stops.push(control.edit || control.node);
      }
    }
    return stops;
  }

  // Tab, Enter and Escape as the dialog manager handles them.
  function onKey(dialog, event) {
    if (event.defaultPrevented || event.altKey || event.ctrlKey || event.metaKey) return;
    if (event.key === 'Tab') {
      // Round the dialog's tab stops in template order, never out of it.
      const stops = tabStops(dialog);
      if (stops.length === 0) return;
      event.preventDefault();
      const at = stops.indexOf(document.activeElement);
      const step = event.shiftKey ? -1 : 1;
      const next = at < 0 ? (step > 0 ? 0 : stops.length - 1) : (at + step + stops.length) % stops.length;
      stops[next].focus();
      // An edit reached by Tab has its text selected, as in a dialog.
      if (stops[next].tagName === 'INPUT' && stops[next].type !== 'checkbox') stops[next].select();
    } else if (event.key === 'Escape') {
      event.preventDefault();
      post(dialog.serial, COMMAND, ID_CANCEL, BN_CLICKED);
    } else if (event.key === 'Enter') {
      // A focused push button is the default one: the browser clicks it.
      if (event.target.tagName === 'BUTTON') return;
      event.preventDefault();
      let fallback = ID_OK;
      for (const control of dialog.controls.values()) {
        if (control.spec.kind !== 'defpushbutton') continue;
        if (isDisabled(control)) return;
        fallback = control.spec.id;
        break;
      }
      post(dialog.serial, COMMAND, fallback, BN_CLICKED);
    }
  }

  function find(serial, id) {
    const dialog = dialogs.get(serial);
    return dialog ? dialog.controls.get(id) : undefined;
  }

  function setCaption(serial, text) {
    const dialog = dialogs.get(serial);
    if (!dialog) return;
    dialog.caption.textContent = text;
    dialog.root.setAttribute('aria-label', text);
    if (!dialog.root.hidden) document.title = text;
  }

  function resource(id) { return (layout.resources || {})[id]; }

  function setIcon(serial, iconId) {
    const dialog = dialogs.get(serial);
    const file = resource(iconId);
    if (!dialog || !file) return;
    dialog.icon.src = file;
    dialog.icon.hidden = false;
  }

  // Returns true for an edit, which then notifies its change.
  function setText(serial, id, text) {
    const control = find(serial, id);
    if (!control) return false;
    if (control.spec.kind === 'edit') {
      const node = control.node;
      // The browser's own folder reads in the interface language; the
      // screens keep the text they gave.
      control.folder = folders.get(text) === BROWSER ? text : null;
      if (control.folder !== null) say(node, 'browserFolder', 'value');
      else {
        unsay(node);
        node.value = text;
      }
      node.setSelectionRange(0, 0);
      return true;
    }
    if (control.edit) control.edit.value = text;
    else if (control.label) control.label.textContent = text;
    refit(dialogs.get(serial));
    return false;
  }

  function getText(serial, id) {
    const control = find(serial, id);
    if (!control) return '';
    const node = control.node;
    if (control.spec.kind === 'edit') {
      return node.dataset.text === 'browserFolder' ? control.folder : node.value;
    }
    if (control.edit) return control.edit.value;
    if (control.spec.kind === 'combobox') return rowTextOf(node, node.selectedIndex);
    return control.label ? control.label.textContent : '';
  }

  function rowTextOf(list, row) {
    const option = row >= 0 ? list.options[row] : undefined;
    return option ? option.text : '';
  }

  function rowText(serial, id, row) {
    const control = find(serial, id);
    if (!control || control.spec.kind !== 'combobox') return '';
    return rowTextOf(control.node, row);
  }

  function addRow(serial, id, text) {
    const control = find(serial, id);
    if (!control || control.spec.kind !== 'combobox') return;
    // A select picks its first row by itself; a list keeps no selection.
    const selected = control.node.selectedIndex;
    control.node.add(new Option(text));
    control.node.selectedIndex = selected;
  }

  // The small operations of ControlSurface (js_control).
  function control(serial, what, id, value) {
    const item = find(serial, id);
    if (!item) return what === codes.OP_SELECTED_ROW ? -1 : 0;
    const node = item.node;
    const list = item.spec.kind === 'combobox';
    const edit = item.spec.kind === 'edit';
    switch (what) {
      case codes.OP_ENABLE: setDisabled(item, value === 0); return 0;
      case codes.OP_IS_ENABLED: return isDisabled(item) ? 0 : 1;
      case codes.OP_SHOW:
        setHidden(item, value === 0);
        refit(dialogs.get(serial));
        return 0;
      case codes.OP_IS_SHOWN: return node.hidden ? 0 : 1;
      case codes.OP_MASK: if (edit) node.type = value ? 'password' : 'text'; return 0;
      case codes.OP_IS_MASKED: return edit && node.type === 'password' ? 1 : 0;
      case codes.OP_LIMIT:
        // UTF-16 units: never tighter than the byte limit the module applies
        // to each entry (ui/web/surface.cpp). Text set by code is not cut.
        if (!edit) return 0;
        if (value > 0) node.maxLength = value;
        else node.removeAttribute('maxlength');
        return 0;
      case codes.OP_CARET:
        if (edit) {
          const at = Math.max(0, Math.min(value, node.value.length));
          node.setSelectionRange(at, at);
        }
        return 0;
      case codes.OP_CLEAR_ROWS:
        // Emptying a list empties its edit field too.
        if (list) selectRow(item, -1, true);
        return 0;
      case codes.OP_ROW_COUNT: return list ? node.options.length : 0;
      case codes.OP_SELECT_ROW: if (list) selectRow(item, value, false); return 0;
      case codes.OP_SELECTED_ROW: return list ? node.selectedIndex : -1;
      case codes.OP_CHECK: if (node.type === 'checkbox') node.checked = value !== 0; return 0;
      case codes.OP_IS_CHECKED: return node.type === 'checkbox' && node.checked ? 1 : 0;
      case codes.OP_IS_COMPOSING: return edit && node.dataset.composing === '1' ? 1 : 0;
      case codes.OP_CARET_AT: return edit ? (node.selectionEnd || 0) : 0;
      default: return 0;
    }
  }

  // A row out of range clears the selection, and the edit field of a list
  // that has one shows the selected row's text.
  function selectRow(item, row, clear) {
    const list = item.node;
    if (clear) list.length = 0;
    list.selectedIndex = row >= 0 && row < list.options.length ? row : -1;
    if (item.edit) item.edit.value = rowTextOf(list, list.selectedIndex);
  }

  function labelColor(serial, id, red, green, blue) {
    const item = find(serial, id);
    if (item) item.node.style.color = 'rgb(' + red + ',' + green + ',' + blue + ')';
  }

  // A bitmap copied to the client area: no more than the bitmap holds. Where
  // the resources have it at twice the size (its own id plus the offset), zoomed and
  // high-density screens get that one, as the Windows program does.
  function paintBitmap(serial, bitmapId, x, y, width, height) {
    const dialog = dialogs.get(serial);
    const file = resource(bitmapId);
    if (!dialog || !file) return;
    let picture = dialog.bitmaps.get(bitmapId);
    if (!picture) {
      picture = element('div', 'bitmap');
      const large = resource(bitmapId + codes.DOUBLE_SIZE_BITMAP_OFFSET);
      picture.style.backgroundImage = 'url("' + file + '")';
      if (large) {
        picture.style.backgroundImage =
            'image-set(url("' + file + '") 1x, url("' + large + '") 2x)';
      }
      dialog.client.insertBefore(picture, dialog.client.firstChild);
      dialog.bitmaps.set(bitmapId, picture);
    }
    picture.home = [x, y, width, height];
    place(picture, picture.home);
    refit(dialog);
  }

  function timer(serial, timerId, periodMs) {
    const dialog = dialogs.get(serial);
    if (!dialog) return;
    clearInterval(dialog.timers.get(timerId));
    dialog.timers.delete(timerId);
    if (periodMs > 0) {
      dialog.timers.set(timerId, setInterval(() => post(serial, TIMER, timerId, 0), periodMs));
    }
  }

  let messages = 0;

  // A modal message box with one OK button, read out with its text;
  // resolves when it is closed.
  function message(text, caption, warning) {
    // Only a success is an information box: the file just stored is verified.
    if (!warning) offerVerified();
    return new Promise((resolve) => {
      const box = element('dialog', 'msgbox');
      box.setAttribute('role', 'alertdialog');
      box.setAttribute('aria-label', caption);
      const wordsId = 'message-' + ++messages;
      box.setAttribute('aria-describedby', wordsId);
      const title = element('div', 'caption', box);
      title.textContent = caption;
      const sign = element('div', warning ? 'sign warning' : 'sign information', box);
      sign.textContent = warning ? '!' : 'i';
      sign.setAttribute('aria-hidden', 'true');
      const words = element('div', 'text', box);
      words.id = wordsId;
      words.textContent = text.replace(/\r\n/g, '\n');
      const row = element('div', 'buttons', box);
      const ok = element('button', 'push default', row);
      ok.type = 'button';
      ok.textContent = systemText('ok');
      let closed = false;
      const done = () => {
        if (closed) return;
        closed = true;
        if (box.open) box.close();
        box.remove();
        resolve();
      };
      ok.addEventListener('click', done);
      // Escape closes a box with only an OK button, as it does on Windows.
      box.addEventListener('cancel', (event) => { event.preventDefault(); done(); });
      document.body.appendChild(box);
      box.showModal();
      ok.focus();
    });
  }

  function runEnded(code, language) {
    document.title = 'camsetup';
    const note = element('div', 'ended', document.getElementById('desk'));
    note.id = 'ended';
    setLanguage(language);
    say(element('p', '', note), code === 0 ? 'ended' : 'failed');
    const again = element('button', 'push', note);
    again.type = 'button';
    say(again, 'again');
    again.addEventListener('click', () => location.reload());
    again.focus();
    document.documentElement.dataset.ended = String(code);
  }

  // ---- language ---------------------------------------------------------

  // The interface language (0 Chinese, 1 English): the page's own texts
  // follow it, and the browser picks Chinese forms of the Han characters.
  function setLanguage(index) {
    document.documentElement.lang = index === codes.LANGUAGE_CHINESE ? 'zh-CN' : 'en';
    if (index === interfaceLanguage) return;
    interfaceLanguage = index;
    for (const node of localized) render(node);
  }

  // ---- folders ----------------------------------------------------------

  // The text a save-path field shows -> the folder it stands for: the
  // browser's own folder, or a folder the user picked.
  const folders = new Map();
  const BROWSER = 'browser';

  function useBrowserFolder(text) { folders.set(text, BROWSER); }

  function hasPicker() { return typeof window.showDirectoryPicker === 'function'; }

  async function folderFor(text) {
    const folder = folders.get(text);
    if (folder === UNAVAILABLE) return null;
    if (folder !== BROWSER) return folder || null;
    return browserFolder();
  }

  // The browser's folder for the page, chosen by what works: its storage
  // (the origin private file system) when a test file can be written there,
  // read back and removed; else memory for the visit, so that files opened
  // from the card still reach the screens. Safari 15.2 to 18 has the
  // storage but cannot write into it; a private window or a full disk
  // refuses it.
  const PROBE = '.camsetup-probe';
  let storage = null;  // a promise of the folder
  // What the strip says of it: pending, kept, memory, or lost (refused
  // during the visit).
  let storageState = 'pending';

  function browserFolder() {
    if (storage === null) {
      storage = probeStorage().then((folder) => {
        if (storageState === 'pending') storageState = folder === memoryFolder ? 'memory' : 'kept';
        return folder;
      });
    }
    return storage;
  }

  async function probeStorage() {
    let root;
    try {
      root = await navigator.storage.getDirectory();
    } catch (error) {
      return memoryFolder;  // no such storage, or refused
    }
    const probe = new Uint8Array([0x63, 0x61, 0x6d, 0x0a]);
    const back = await writeInto(root, PROBE, probe);
    try {
      await root.removeEntry(PROBE);
    } catch (error) {
      return memoryFolder;
    }
    return back !== null && sameBytes(back, probe) ? root : memoryFolder;
  }

  function sameBytes(a, b) {
    return a.length === b.length && a.every((byte, i) => byte === b[i]);
  }

  async function isStorage(folder) {
    return folder !== memoryFolder && folder === await browserFolder();
  }

  // The storage refused a step during the visit: the page's copies move to
  // memory for the rest of it, and leave the storage, so that no later visit
  // loads them in place of what this one opened or wrote.
  async function loseStorage(root) {
    if (!(await isStorage(root))) return;
    storage = Promise.resolve(memoryFolder);
    storageState = 'lost';
    for (const {name} of SETTINGS_FILES) {
      try {
        const file = await (await root.getFileHandle(name)).getFile();
        if (!memoryFiles.has(name)) {
          memoryFiles.set(name, new Uint8Array(await file.slice(0, READ_LIMIT).arrayBuffer()));
        }
      } catch (error) {
        // not there, or not readable: nothing to move
      }
      try { await root.removeEntry(name); } catch (ignored) { /* not there, or refused */ }
    }
    showCard();
  }

  // Writes `bytes` as `name` into `folder` and returns what it then holds,
  // or null. Where the browser's storage refuses, memory takes the file:
  // without a folder picker the storage holds copies only, the download
  // hands the file over. (With a picker it is the save folder, whose
  // refusal fails the store as a locked card does.)
  async function keep(folder, name, bytes) {
    const back = await writeInto(folder, name, bytes);
    if ((back !== null && sameBytes(back, bytes)) || !(await isStorage(folder))) return back;
    await loseStorage(folder);
    return writeInto(memoryFolder, name, bytes);
  }

  const memoryFiles = new Map();
  const memoryFolder = {
    name: '',
    async getFileHandle(name, options) {
      if (!memoryFiles.has(name)) {
        if (!(options && options.create)) throw new DOMException(name, 'NotFoundError');
        memoryFiles.set(name, new Uint8Array(0));
      }
      return {
        async getFile() { return new Blob([memoryFiles.get(name) || new Uint8Array(0)]); },
        async createWritable() {
          let data = null;
          return {
            async write(bytes) { data = new Uint8Array(bytes); },
            async close() { if (data) memoryFiles.set(name, data); },
            async abort() {},
          };
        },
      };
    },
    async removeEntry(name) {
      if (!memoryFiles.delete(name)) throw new DOMException(name, 'NotFoundError');
    },
  };

  async function pickFolder(noPickerText, noPickerCaption) {
    if (!hasPicker()) {
      await message(noPickerText, noPickerCaption, true);
      return null;
    }
    try {
      const folder = await window.showDirectoryPicker({mode: 'readwrite'});
      folders.set(folder.name, folder);
      return folder.name;
    } catch (error) {
      return null;  // cancelled, or refused: nothing changes
    }
  }

  // Reads started together by prefetch, taken one by one by readFile.
  const reading = new Map();

  function prefetch(text, names) {
    const folder = folderFor(text);
    for (const name of names) reading.set(text + '\n' + name, folder.then((f) => readFrom(f, name)));
  }

  function readFile(text, name) {
    const key = text + '\n' + name;
    const pending = reading.get(key);
    reading.delete(key);
    return pending || folderFor(text).then((folder) => readFrom(folder, name));
  }

  async function readFrom(folder, name) {
    if (!folder) return null;
    try {
      const handle = await folder.getFileHandle(name);
      const file = await handle.getFile();
      return new Uint8Array(await file.slice(0, READ_LIMIT).arrayBuffer());
    } catch (error) {
      await cardFailed(folder);
      return null;
    }
  }

  // Writes open as the codec opens its file: the folder must hand out a
  // writable first, so a folder that refuses fails the open as on Windows.
  // The new file replaces the old one only when the writable closes, so a
  // failure on the way leaves the previous file as it was.
  const writing = new Map();

  async function openIn(folder, name) {
    let created = false;
    let handle;
    try {
      handle = await folder.getFileHandle(name);
    } catch (error) {
      // Only a missing file is made; anything else under the name (a
      // folder, say) stays and the open fails.
      if (error.name !== 'NotFoundError') return null;
      try {
        handle = await folder.getFileHandle(name, {create: true});
        created = true;
      } catch (ignored) {
        return null;
      }
    }
    const open = {folder, name, handle, created, writable: null};
    try {
      open.writable = await handle.createWritable();
      return open;
    } catch (error) {
      await abandon(open);
      return null;
    }
  }

  async function abandon(open) {
    if (open.writable) {
      try { await open.writable.abort(); } catch (ignored) { /* already gone */ }
    }
    // A file this write made is not left behind empty.
    if (open.created) {
      try { await open.folder.removeEntry(open.name); } catch (ignored) { /* already gone */ }
    }
  }

  // Returns the bytes the file holds once written, or null.
  async function finishIn(open, bytes) {
    try {
      await open.writable.write(bytes);
      await open.writable.close();
      open.writable = null;
      const file = await open.handle.getFile();
      return new Uint8Array(await file.slice(0, READ_LIMIT).arrayBuffer());
    } catch (error) {
      await abandon(open);
      return null;
    }
  }

  async function writeInto(folder, name, bytes) {
    const open = await openIn(folder, name);
    return open ? finishIn(open, bytes) : null;
  }

  // ---- handing a file over ------------------------------------------------

  // Without a folder picker a verified file leaves the page as a download,
  // or, where the browser shares files (Safari on iPhone and iPad, Android
  // browsers), through the share sheet, whose "Save to Files" puts it on
  // the card under its own name. Sharing needs a tap of its own: the strip
  // offers "Save to the card" once the success box has shown. waiting: the
  // file just stored, until its success box; ready: name -> bytes not yet
  // handed over; done: how the last ones went {how, names}.
  const handover = {waiting: null, ready: new Map(), done: null};

  function settingsFile(name, bytes) {
    return new File([bytes], name, {type: 'application/octet-stream'});
  }

  function canShare(files) {
    try {
      return typeof navigator.share === 'function' && typeof navigator.canShare === 'function' &&
        navigator.canShare({files});
    } catch (error) {
      return false;
    }
  }

  // Whether the browser could share a settings file.
  function sharesFiles() {
    return !hasPicker() && canShare([settingsFile('CFG.BIN', new Uint8Array(1))]);
  }

  // The folder holds `bytes` as `name`: downloaded now, or kept for the share
  // sheet once verified.
  function handOver(name, bytes) {
    if (canShare([settingsFile(name, bytes)])) {
      handover.waiting = {name, bytes};
      return;
    }
    offerDownload(name, bytes);
    handover.ready.delete(name);
    handover.done = {how: 'downloaded', names: [name]};
    showCard();
  }

  function offerVerified() {
    const file = handover.waiting;
    handover.waiting = null;
    if (!file) return;
    handover.ready.set(file.name, file.bytes);
    handover.done = null;
    showCard();
  }

  // The strip's "Save to the card": the share sheet for the files ready;
  // refused or cancelled, they are downloaded.
  async function saveToCard() {
    const names = Array.from(handover.ready.keys());
    if (names.length === 0) return;
    const files = names.map((name) => settingsFile(name, handover.ready.get(name)));
    let how = 'shared';
    try {
      await navigator.share({files});
    } catch (error) {
      for (const name of names) offerDownload(name, handover.ready.get(name));
      how = 'downloaded';
    }
    for (const name of names) handover.ready.delete(name);
    handover.done = {how, names};
    showCard();
  }

  function offerDownload(name, bytes) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // Opens `name` of the save folder for writing; false when the folder
  // refuses. Without a folder picker the download takes the file, so the
  // open always succeeds there.
  async function openWrite(text, name) {
    const key = text + '\n' + name;
    handover.waiting = null;
    await dropWrite(text, name);
    if (!hasPicker()) {
      writing.set(key, {download: true});
      return true;
    }
    const folder = await folderFor(text);
    const open = folder ? await openIn(folder, name) : null;
    if (open) writing.set(key, open);
    else await cardFailed(folders.get(text), true);
    return open !== null;
  }

  async function dropWrite(text, name) {
    const key = text + '\n' + name;
    const open = writing.get(key);
    writing.delete(key);
    if (open && !open.download) await abandon(open);
  }

  // Writes the file opened by openWrite and returns the bytes the folder
  // holds afterwards, or null when it refused. Without a folder picker the
  // file is offered as a download; the browser's own folder keeps a copy
  // for the next visit where it can, else memory for this one.
  async function finishWrite(text, name, bytes) {
    const key = text + '\n' + name;
    const open = writing.get(key);
    writing.delete(key);
    if (!open) return null;
    if (!open.download) {
      const back = await finishIn(open, bytes);
      if (back === null) await cardFailed(open.folder, true);
      return back;
    }
    const folder = await folderFor(text);
    const back = (folder ? await keep(folder, name, bytes) : null) || bytes;
    handOver(name, back);
    return back;
  }

  // ---- the card --------------------------------------------------------

  // The strip above the dialogs: which card (folder) the page works on, and
  // the one control that chooses one. Choosing a card starts a new run in
  // it, as starting camsetup.exe from the card does. A card picked with the
  // folder picker is remembered (its handle in IndexedDB); without a picker
  // the card's files are opened and become the page's own copies.
  // Settings files are known by their size: phones rename repeated
  // downloads ("CFG (1).BIN").
  const SETTINGS_FILES = [{name: 'CFG.BIN', size: 1320}, {name: 'menu.dat', size: 44}];
  // A folder the run names but cannot reach (access to be asked again, or
  // gone): nothing is read from it or written anywhere else.
  const UNAVAILABLE = 'unavailable';

  // state: browser | card | ask | gone; notice: a passing word over it.
  // opened, unread: the card's files opened without a picker, and those
  // that could not be read, as the strip names them.
  const card = {state: 'browser', name: '', handle: null, notice: null, noticeArg: '', opened: null,
                unread: []};

  // The text of a state or notice: 'gone' -> cardGone.
  function stripKey(name) { return 'card' + name[0].toUpperCase() + name.slice(1); }

  function showCard() {
    const strip = document.getElementById('card');
    if (!strip) return;
    strip.dataset.state = card.notice || card.state;
    strip.dataset.storage = storageState;
    const status = strip.querySelector('.status');
    const choose = strip.querySelector('[data-action="choose-card"]');
    const browser = strip.querySelector('[data-action="use-browser-storage"]');
    browser.hidden = !hasPicker() || card.state === 'browser';
    strip.querySelector('[data-action="save-to-card"]').hidden = handover.ready.size === 0;
    // Where the page's own copies are, when that is not the browser's storage.
    const kept = {memory: ['cardMemory'], lost: ['cardMemoryLost']}[storageState] || [];
    if (!hasPicker()) {
      say(choose, 'cardOpenFiles');
      const ready = Array.from(handover.ready.keys()).join(', ');
      if (card.notice) {
        say(status, [stripKey(card.notice), ...(ready ? ['cardReady'] : [])], undefined,
            [card.noticeArg, ready]);
        return;
      }
      const keys = [];
      const args = [];
      if (card.opened) {
        keys.push('cardOpened');
        args.push(card.opened.join(', '));
      } else {
        keys.push('cardDownloads');
      }
      if (card.unread.length > 0) {
        strip.dataset.state = 'unread';
        keys.push('cardUnread');
        args.push(card.unread.join(', '));
      }
      keys.push(...kept);
      if (ready) {
        keys.push('cardReady');
        args.push(ready);
      } else if (handover.done) {
        keys.push(handover.done.how === 'shared' ? 'cardShared' : 'cardDownloaded');
        args.push(handover.done.names.join(', '));
      } else {
        keys.push(sharesFiles() ? 'cardHandOverShare' : 'cardHandOver');
      }
      say(status, keys, undefined, args);
      return;
    }
    if (card.state === 'browser' && !card.notice) {
      say(status, [...(kept.length > 0 ? kept : ['cardBrowser']), 'cardChooseHint']);
    } else {
      say(status, stripKey(card.notice || card.state), undefined, card.name);
    }
    if (card.state === 'ask') say(choose, 'cardAllow', undefined, card.name);
    else say(choose, card.state === 'card' ? 'cardChooseAnother' : 'cardChoose');
  }

  // What IndexedDB keeps of the card: {handle} or nothing.
  function cardStore(mode, act) {
    return new Promise((resolve) => {
      if (typeof indexedDB === 'undefined') {
        resolve(undefined);
        return;
      }
      const request = indexedDB.open('camsetup', 1);
      request.onupgradeneeded = () => request.result.createObjectStore('card');
      request.onerror = () => resolve(undefined);
      request.onsuccess = () => {
        const db = request.result;
        let asked;
        try {
          const tx = db.transaction('card', mode);
          asked = act(tx.objectStore('card'));
          tx.oncomplete = () => {
            db.close();
            resolve(asked ? asked.result : undefined);
          };
          tx.onerror = tx.onabort = () => {
            db.close();
            resolve(undefined);
          };
        } catch (error) {
          db.close();
          resolve(undefined);
        }
      };
    });
  }

  // granted, prompt, denied, or gone (the folder cannot be reached).
  async function access(handle) {
    let permission;
    try {
      permission = await handle.queryPermission({mode: 'readwrite'});
    } catch (error) {
      return 'gone';
    }
    if (permission !== 'granted') return permission;
    try {
      await handle.values().next();
      return 'granted';
    } catch (error) {
      return 'gone';
    }
  }

  function settle(handle, how) {
    card.handle = handle;
    card.name = handle.name;
    card.state = how === 'granted' ? 'card' : how === 'prompt' ? 'ask' : 'gone';
  }

  // Before the first screen opens: the card remembered from the last visit,
  // used at once where the browser still grants access.
  async function restoreCard() {
    await browserFolder();
    if (hasPicker()) {
      const saved = await cardStore('readonly', (store) => store.get('card'));
      if (saved && saved.handle) settle(saved.handle, await access(saved.handle));
    }
    showCard();
  }

  // The folder the first Main Setup of a run takes as its save folder:
  // the card, or the browser's own (whose text the binding gives).
  function runFolder(browserText) {
    if (card.state === 'browser') {
      useBrowserFolder(browserText);
      return browserText;
    }
    folders.set(card.name, card.state === 'card' ? card.handle : UNAVAILABLE);
    return card.name;
  }

  // A step on the card failed: says why in the strip, when the card is
  // the reason (gone, access withdrawn, or refusing to write).
  async function cardFailed(folder, writing) {
    if (!card.handle || folder !== card.handle || card.state !== 'card') return;
    const how = await access(card.handle);
    if (how === 'granted') {
      if (writing) card.notice = 'writeRefused';
    } else {
      card.state = how === 'prompt' ? 'ask' : 'gone';
      card.notice = null;
    }
    showCard();
  }

  // A new run, as a new process started from the card, once the owner has
  // agreed to drop settings typed but not generated. `apply` switches the
  // folder; nothing changes when the owner keeps the settings.
  function startRunWith(apply) {
    return between(async () => {
      const unsaved = Module.ccall('web_unsaved', 'number', [], []) !== 0;
      if (unsaved && !(await askDrop())) return false;
      await apply();
      card.notice = null;
      showCard();
      const ended = document.getElementById('ended');
      if (ended) ended.remove();
      delete document.documentElement.dataset.ended;
      await Module.ccall('web_new_run', null, [], [], {async: true});
      return true;
    });
  }

  function askDrop() {
    return new Promise((resolve) => {
      const box = element('dialog', 'msgbox');
      box.setAttribute('role', 'alertdialog');
      box.setAttribute('aria-label', pageText('dropCaption'));
      box.dataset.ask = 'drop';
      const title = element('div', 'caption', box);
      title.textContent = pageText('dropCaption');
      const sign = element('div', 'sign warning', box);
      sign.textContent = '!';
      sign.setAttribute('aria-hidden', 'true');
      const words = element('div', 'text', box);
      words.textContent = pageText('dropText');
      const row = element('div', 'buttons', box);
      const yes = element('button', 'push', row);
      yes.type = 'button';
      yes.dataset.answer = 'drop';
      yes.textContent = pageText('dropYes');
      const no = element('button', 'push default', row);
      no.type = 'button';
      no.dataset.answer = 'keep';
      no.textContent = pageText('dropNo');
      const done = (answer) => {
        if (box.open) box.close();
        box.remove();
        resolve(answer);
      };
      yes.addEventListener('click', () => done(true));
      no.addEventListener('click', () => done(false));
      box.addEventListener('cancel', (event) => {
        event.preventDefault();
        done(false);
      });
      document.body.appendChild(box);
      box.showModal();
      no.focus();
    });
  }

  // The strip's control: with a picker, access to the remembered card or a
  // new one; without, the card's files.
  let choosing = false;
  async function chooseCard() {
    if (!hasPicker()) {
      document.querySelector('#card [data-action="card-files"]').click();
      return;
    }
    if (choosing) return;
    choosing = true;
    try {
      let handle = null;
      if (card.state === 'ask' && card.handle) {
        try {
          if (await card.handle.requestPermission({mode: 'readwrite'}) === 'granted') {
            handle = card.handle;
          }
        } catch (error) {
          // refused: the picker follows
        }
      }
      if (!handle) {
        try {
          handle = await window.showDirectoryPicker({mode: 'readwrite', id: 'card'});
        } catch (error) {
          if (error && error.name !== 'AbortError') {
            card.notice = 'refused';
            showCard();
          }
          return;
        }
      }
      const how = await access(handle);
      await startRunWith(async () => {
        settle(handle, how);
        await cardStore('readwrite', (store) => store.put({handle}, 'card'));
      });
    } finally {
      choosing = false;
    }
  }

  function useBrowserStorage() {
    return startRunWith(async () => {
      card.state = 'browser';
      card.handle = null;
      card.name = '';
      await cardStore('readwrite', (store) => store.delete('card'));
    });
  }

  // The card's files, opened without a folder picker: each settings file
  // by its size. They replace the page's copies of both files; a file not
  // opened, or not readable, is removed there, so no earlier camera's
  // settings mix in. The strip says "Opened" once the copies the first
  // openings load hold exactly the card's bytes.
  async function openCardFiles(list) {
    const found = new Map();
    for (const file of Array.from(list || [])) {
      const kind = SETTINGS_FILES.find((f) => f.size === file.size);
      // Of two files of one size, the one named as the camera names it wins.
      if (kind && (!found.has(kind.name) || file.name === kind.name)) found.set(kind.name, file);
    }
    const named = (name) => {
      const chosen = found.get(name).name;
      return chosen === name ? name : name + ' (' + chosen + ')';
    };
    if (found.size === 0) {
      card.notice = 'noneOpened';
      showCard();
      return;
    }
    const contents = new Map();
    const unread = [];
    for (const {name} of SETTINGS_FILES) {
      if (!found.has(name)) continue;
      try {
        contents.set(name, new Uint8Array(await found.get(name).arrayBuffer()));
      } catch (error) {
        unread.push(named(name));  // gone or unreadable since it was chosen
      }
    }
    if (contents.size === 0) {
      card.notice = 'unreadAll';
      card.noticeArg = unread.join(', ');
      showCard();
      return;
    }
    await startRunWith(async () => {
      let folder = await browserFolder();
      if (!(await replaceCopies(folder, contents)) && folder !== memoryFolder) {
        await loseStorage(folder);
        folder = memoryFolder;
        await replaceCopies(folder, contents);
      }
      card.opened = SETTINGS_FILES.filter((f) => contents.has(f.name)).map((f) => named(f.name));
      card.unread = unread;
    });
  }

  // Makes the settings files of `folder` exactly `contents`: true when the
  // folder then holds those bytes and no other settings file.
  async function replaceCopies(folder, contents) {
    for (const {name} of SETTINGS_FILES) {
      if (contents.has(name)) {
        const back = await writeInto(folder, name, contents.get(name));
        if (back === null || !sameBytes(back, contents.get(name))) return false;
        continue;
      }
      try {
        await folder.removeEntry(name);
      } catch (error) {
        if (error.name !== 'NotFoundError') return false;
      }
    }
    return true;
  }

  function wireCard() {
    const strip = document.getElementById('card');
    if (!strip) return;
    strip.querySelector('[data-action="choose-card"]').addEventListener('click', chooseCard);
    strip.querySelector('[data-action="use-browser-storage"]')
        .addEventListener('click', useBrowserStorage);
    const save = strip.querySelector('[data-action="save-to-card"]');
    save.addEventListener('click', saveToCard);
    say(save, 'cardSave');
    say(strip, 'cardRegion', 'aria-label');
    say(strip.querySelector('[data-action="use-browser-storage"]'), 'cardUseBrowser');
    const files = strip.querySelector('[data-action="card-files"]');
    say(files, 'cardFileInput', 'aria-label');
    files.addEventListener('change', () => {
      const list = Array.from(files.files || []);
      files.value = '';
      openCardFiles(list);
    });
    showCard();
  }

  function makeMemoryFolder(fs, path) {
    try {
      fs.mkdirTree(path);
    } catch (error) {
      // already there
    }
  }

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', wireCard);
  else wireCard();

  return {started, openDialog, presentDialog, closeDialog, setCaption, setIcon, setText, getText,
          rowText, addRow, control, labelColor, paintBitmap, timer, message, runEnded,
          language: setLanguage, prefersChinese, pickFolder, prefetch, readFile, openWrite,
          dropWrite, finishWrite, makeMemoryFolder, traceLine, restoreCard, runFolder};
})();
