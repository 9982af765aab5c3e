// The page's front: lays the controls out as the window does, hands each
// event to one operation of the program (in WebAssembly) and shows what the
// program says. Nothing is stored; nothing is fetched but the page's own files.
'use strict';

// The window's and the surface's size, from the program's layout once it is loaded.
let WIDTH = 0, HEIGHT = 0, PICT_W = 0, PICT_H = 0;
const LEFT = 1, RIGHT = 2;  // the program's mouse button bits
const pt = points => points * 4 / 3;  // the layout's points, in CSS pixels
const PGOTHIC = '"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "IPAexGothic", "Hiragino Kaku Gothic ProN", "Noto Sans CJK JP", sans-serif';

const NOTICE_MS = 2500, LONG_PRESS_MS = 600;
const DONE = 0, FAILED = 2, UNKNOWN = 3;  // the program's outcomes
const SETTLE_MS = 700;  // words that the next ones may replace at once wait this long
// The printed surface's pixels to one of the layout's: 653 of them 8.4 inches
// wide on A4 landscape is 310 an inch.
const PRINT_RATIO = 4;

const $ = id => document.getElementById(id);
const hex = c => '#' + (c & 0xffffff).toString(16).padStart(6, '0');

function place(el, [x, y, w, h]) {
  Object.assign(el.style, {left: x + 'px', top: y + 'px'});
  if (w !== undefined) Object.assign(el.style, {width: w + 'px', height: h + 'px'});
  return el;
}

// Pixels x0..x1, y0..y1 of a page's surface onto a canvas, in place.
function Paint(g, page, x0, y0, x1, y1) {
  const bytes = page.rgba(x0, y0, x1, y1);
  g.putImageData(new ImageData(new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length), x1 - x0, y1 - y0),
                 x0, y0);
}

// Interleaved stereo samples as a source on `context`, straight to its
// output: what is heard is the program's samples as they are (the tests
// render it offline and compare).
function SoundSource(context, samples, rate) {
  const frames = samples.length / 2;
  const buffer = context.createBuffer(2, frames, rate);
  const left = new Float32Array(frames), right = new Float32Array(frames);
  for (let i = 0; i < frames; ++i) {
    left[i] = samples[2 * i];
    right[i] = samples[2 * i + 1];
  }
  buffer.copyToChannel(left, 0);
  buffer.copyToChannel(right, 1);
  const source = context.createBufferSource();
  source.buffer = buffer;
  source.connect(context.destination);
  return source;
}
window.SoundSource = SoundSource;

// `text` shown, `spoken` read by a screen reader where the two differ
// ("4/3" is read "3 分の 4").
function Said(el, text, spoken) {
  if (!spoken || spoken === text) {
    el.textContent = text;
    return el;
  }
  el.textContent = '';
  el.appendChild(Object.assign(document.createElement('span'), {textContent: text})).setAttribute('aria-hidden', 'true');
  el.appendChild(Object.assign(document.createElement('span'), {className: 'unseen', textContent: spoken}));
  return el;
}

function make(tag, props, parent) {
  const el = Object.assign(document.createElement(tag), props);
  if (parent) parent.appendChild(el);
  return el;
}

// ---- Text for the surface, from the browser's fonts --------------------------

// Hard-edged, as the window's are: coverage of half or more is ink.
// The 8-connected pieces of the pixels of a width x h mask for which
// `inked` holds: each pixel's piece (the index its walk began at), or -1.
function Pieces(width, h, inked) {
  const of = new Int32Array(width * h).fill(-1);
  for (let start = 0; start < of.length; ++start) {
    if (of[start] >= 0 || !inked(start)) continue;
    const todo = [start];
    of[start] = start;
    while (todo.length) {
      const k = todo.pop(), x = k % width, y = (k - x) / width;
      for (let dy = -1; dy <= 1; ++dy) {
        for (let dx = -1; dx <= 1; ++dx) {
          const nx = x + dx, ny = y + dy, m = ny * width + nx;
          if (nx < 0 || ny < 0 || nx >= width || ny >= h || of[m] >= 0 || !inked(m)) continue;
          of[m] = start;
          todo.push(m);
        }
      }
    }
  }
  return of;
}

class Glyphs {
  constructor(points) { this.px = pt(points); this.pad = 4; this.canvas = document.createElement('canvas'); }
  font(ratio) { return `${this.px * ratio}px ${PGOTHIC}`; }
  context() { return this.canvas.getContext('2d', {willReadFrequently: true}); }
  lineHeight() {
    const g = this.context();
    g.font = this.font(1);
    const m = g.measureText('0');
    return m.fontBoundingBoxAscent + m.fontBoundingBoxDescent;
  }
  render(text, ratio) {
    const g0 = this.context();
    g0.font = this.font(1);
    const m = g0.measureText(text);
    const ascent = m.fontBoundingBoxAscent, height = ascent + m.fontBoundingBoxDescent;
    const width = Math.ceil((Math.ceil(m.width) + 2 * this.pad) * ratio);
    const h = Math.ceil((Math.ceil(height) + 2 * this.pad) * ratio);
    this.canvas.width = Math.max(1, width);
    this.canvas.height = Math.max(1, h);
    const g = this.context();
    g.clearRect(0, 0, width, h);
    g.font = this.font(ratio);
    g.fillStyle = '#000';
    g.textBaseline = 'alphabetic';
    g.fillText(text, this.pad * ratio, (this.pad + ascent) * ratio);
    const data = g.getImageData(0, 0, width, h).data;
    const alpha = new Uint8Array(width * h);
    const a = i => data[4 * i + 3];
    for (let i = 0; i < alpha.length; ++i) alpha[i] = a(i) >= 128 ? 255 : 0;
    // Hard edges keep what is covered half or more. Where that loses part of
    // a glyph (an unhinted thin stem between two columns, a joint of a 5 at
    // 1.5, as WebKit draws them), the glyph as a quarter's coverage shows it
    // is kept instead: each piece of ink at a quarter that holds no piece, or
    // more than one, or one much shorter, at a half.
    const half = Pieces(width, h, i => a(i) >= 128), quarter = Pieces(width, h, i => a(i) >= 64);
    const found = new Map();  // each quarter piece: the half pieces in it, its rows and theirs
    for (let i = 0; i < alpha.length; ++i) {
      if (quarter[i] < 0) continue;
      const y = Math.floor(i / width);
      let p = found.get(quarter[i]);
      if (!p) found.set(quarter[i], p = {halves: new Set(), top: h, bottom: -1, halfTop: h, halfBottom: -1});
      p.top = Math.min(p.top, y), p.bottom = Math.max(p.bottom, y);
      if (half[i] >= 0) p.halves.add(half[i]), p.halfTop = Math.min(p.halfTop, y), p.halfBottom = Math.max(p.halfBottom, y);
    }
    // One piece at a half as tall as at a quarter but for its smoothed rim: whole.
    const broken = new Set([...found].filter(([, p]) => p.halves.size !== 1 || p.halfBottom - p.halfTop < p.bottom - p.top - 2)
      .map(([label]) => label));
    for (let i = 0; i < alpha.length; ++i) if (broken.has(quarter[i])) alpha[i] = 255;
    const origin = Math.trunc(this.pad * ratio);
    return {width, height: h, originX: origin, originY: origin, alpha};
  }
}

// ---- The page ------------------------------------------------------------------

class Front {
  constructor(M) {
    this.M = M;
    this.kinds = M.kinds();
    this.strings = M.strings();
    this.layout = M.windowLayout();
    [WIDTH, HEIGHT, PICT_W, PICT_H] = [this.layout.width, this.layout.height, this.layout.pict[2], this.layout.pict[3]];
    this.stage = $('stage');
    this.scale = this.FitScale();
    // One surface pixel to a device pixel at the scale the page opens at.
    this.ratio = window.devicePixelRatio * this.scale;
    this.dialogs = new Map();
    this.log = [];
    this.calling = 0;
    this.replaying = false;
    this.Build();
    this.port = this.Port();
    // The surface's text, in the window's 9-point type, for every page made.
    this.glyphs = new Glyphs(9);
    this.page = new M.Page(PICT_W, PICT_H, this.ratio, this.glyphs, this.port);
    this.canvas.width = this.page.deviceWidth();
    this.canvas.height = this.page.deviceHeight();
    this.Do(() => this.Call('load'));
    // A link's run, read once at the start: the fragment never reaches a server.
    if (/^#zu(=|%3D)/i.test(location.hash)) this.Op('openLink', location.href);
    this.Fit();
    window.addEventListener('resize', () => {
      this.Fit();
      clearTimeout(this.resized);
      this.resized = setTimeout(() => this.Sharpen(), 200);
    });
    document.body.dataset.readyAt = String(performance.now());
    document.body.dataset.ready = 'yes';
  }

  // 1 at the layout's own size; down to fit a smaller viewport; up in
  // steps of a quarter on a large one (a projector).
  FitScale() {
    const s = Math.min(window.innerWidth / WIDTH, (window.innerHeight - 4) / HEIGHT);
    if (s < 1) return Math.max(0.25, s);
    return s < 1.25 ? 1 : Math.floor(s * 4) / 4;
  }

  Fit() {
    this.scale = this.FitScale();
    this.stage.style.transform = this.scale === 1 ? '' : `scale(${this.scale})`;
    // What stands beside the window (its dialogs and boxes, the help line,
    // the table) at the window's scale too: a projector's dialog as large as
    // its window.
    document.documentElement.style.setProperty('--beside', this.scale === 1 ? 'none' : `scale(${this.scale})`);
    $('help').style.top = (HEIGHT * this.scale + 2) + 'px';
    this.Align();
    this.PlaceTable();
  }

  // The surface on whole device pixels, one canvas pixel to each: its size
  // is its backing store's, and it is moved by what is left of a device
  // pixel where the scaled stage puts its corner (5 CSS pixels times the
  // scale). Until the surface is drawn again at a new scale it is only scaled.
  Align() {
    const c = this.canvas;
    Object.assign(c.style, {transform: '', width: '', height: ''});
    const dpr = window.devicePixelRatio;
    if (Math.abs(dpr * this.scale - this.ratio) > 1e-9) return;
    Object.assign(c.style, {width: c.width / this.ratio + 'px', height: c.height / this.ratio + 'px'});
    const r = c.getBoundingClientRect();
    const off = v => (Math.round(v * dpr) - v * dpr) / this.ratio;
    c.style.transform = `translate(${off(r.left)}px, ${off(r.top)}px)`;
  }

  // Every operation, then what it drew.
  Do(op) {
    try { op(); } finally { this.Repaint(); }
  }

  Op(name, ...args) { this.Do(() => this.Call(name, ...args)); }

  // The run at another ratio is the program's state where it last settled
  // (its picture the one its state alone draws, nothing awaited), which the
  // program keeps, and the calls since, kept here in order: the program is
  // deterministic, so the same calls give the same run. Most calls settle
  // it (every redraw does), so the calls kept are those of the sketch on
  // the plane and of a dialog or print under way, never a lesson's history.
  // A call made from inside another (a dialog shown as it opens) is kept
  // after it, in the order they came; the run settles only once the outer one is over.
  Call(name, ...args) {
    if (this.replaying) return this.page[name](...args);
    if (this.Keeps(name, args)) this.log.push([name, args]);
    ++this.calling;
    try {
      return this.page[name](...args);
    } finally {
      if (--this.calling === 0 && this.page) {  // not after 終了
        if (this.page.settle()) this.log.length = 0;
        if (this.viewChanged) this.Show();
      }
    }
  }

  // What the program shows, shown once its call is over: a redraw tells
  // its view changed once a graph, and the page lays it out once.
  ViewChanged() {
    if (this.calling > 0) this.viewChanged = true;
    else this.Show();
  }

  Keeps(name, args) {
    const last = this.log[this.log.length - 1];
    const sketching = (n, a) => n === 'move' || (n === 'press' && a[0] !== RIGHT);
    // A move without the left button only ends the stroke: after another such move it does nothing.
    if (name === 'move' && args[0] !== LEFT) return !(last && last[0] === 'move' && last[1][0] !== LEFT);
    // A right press wipes the sketch and draws the rest anew: of the sketch
    // since the last other call only the last move counts, for where a
    // stroke held on through the redraw goes on from.
    if (name === 'press' && args[0] === RIGHT) {
      let from = this.log.length;
      while (from > 0 && sketching(...this.log[from - 1])) --from;
      const lastMove = this.log.slice(from).reverse().find(([n]) => n === 'move');
      this.log.length = from;
      if (lastMove) this.log.push(lastMove);
    }
    return true;
  }

  // The run so far on a new surface at `ratio`: the calls replayed, their
  // requests to the page left out. Never from inside a call to the program:
  // a binding's call is not reentrant, and its arguments would be freed twice.
  Replay(ratio) {
    const fresh = new this.M.Page(PICT_W, PICT_H, ratio, this.glyphs, this.port, this.page);
    this.replaying = true;
    try {
      for (const [name, args] of this.log) fresh[name](...args);
    } finally {
      this.replaying = false;
    }
    return fresh;
  }

  // After a resize the surface is drawn again at one pixel a device pixel.
  Sharpen() {
    const ratio = window.devicePixelRatio * this.scale;
    if (!this.page || Math.abs(ratio - this.ratio) < 1e-9) return;
    const fresh = this.Replay(ratio);
    this.page.delete();
    this.page = fresh;
    if (this.table) this.table.shown = '';  // another program's versions
    this.ratio = ratio;
    this.canvas.width = fresh.deviceWidth();
    this.canvas.height = fresh.deviceHeight();
    fresh.takeChanged();
    Paint(this.g, fresh, 0, 0, fresh.deviceWidth(), fresh.deviceHeight());
    this.Align();
    this.Show();
  }

  Build() {
    this.stage.textContent = '';
    const L = this.layout, parents = {'': this.stage};
    Object.assign(this.stage.style, {width: L.width + 'px', height: L.height + 'px'});
    for (const f of L.frames) {
      const frame = place(make('div', {className: 'frame', id: f.name}, this.stage), f.at);
      frame.setAttribute('role', 'group');
      make('div', {className: 'line'}, frame);
      const cap = make('span', {className: 'caption', textContent: f.caption, id: f.name + 'Caption'}, frame);
      frame.setAttribute('aria-labelledby', cap.id);
      parents[f.name] = frame;
    }
    const controls = {};
    for (const b of L.buttons) {
      const button = place(make('button', {id: b.name, textContent: b.caption, type: 'button'}, parents[b.frame]), b.at);
      if (b.wraps) button.className = 'wrap';
      button.style.fontSize = pt(b.points) + 'px';
      button.addEventListener('click', () => this.Op('run', b.action));
      controls[b.name] = button;
    }
    controls.Command11.title = this.strings.printTip.replace(/\r/g, '\n');
    for (const k of this.kinds) {
      const button = place(make('button', {id: k.button, textContent: k.caption, type: 'button'}, parents[L.kindsFrame]), k.place);
      button.addEventListener('click', () => this.Op('addGraph', k.kind));
      controls[k.button] = button;
    }
    this.point = controls.Command1;
    for (const o of L.options) {
      const label = place(make('label', {className: 'option', id: o.name + 'Label'}, parents.Frame3), o.at);
      label.style.fontSize = pt(L.optionPoints) + 'px';
      const input = make('input', {type: 'radio', name: 'drawing', id: o.name}, label);
      make('span', {textContent: o.caption}, label);
      input.addEventListener('change', () => { if (input.checked) this.Op(o.lines ? 'chooseLines' : 'choosePoints'); });
      controls[o.name] = input;
      if (o.lines) this.option2 = input; else this.option1 = input;
    }
    this.option2.checked = true;
    this.point.style.zIndex = 1;  // over the option captions

    const label2 = place(make('label', {className: 'at', id: 'Label2', textContent: '最大値', htmlFor: 'Combo1'}, parents.Frame1), L.maximumLabel);
    label2.style.fontSize = pt(L.maximumPoints) + 'px';
    label2.style.lineHeight = L.maximumLabel[3] + 'px';
    const combo = place(make('input', {id: 'Combo1', type: 'text', autocomplete: 'off', inputMode: 'decimal'}, parents.Frame1), L.combo);
    combo.style.fontSize = pt(L.maximumPoints) + 'px';
    combo.setAttribute('list', 'maxima');
    combo.setAttribute('role', 'combobox');
    combo.setAttribute('aria-label', '最大値');
    combo.setAttribute('aria-controls', 'maxima');
    combo.setAttribute('aria-expanded', 'false');  // the browser shows the list itself, and says nothing of it
    const list = make('datalist', {id: 'maxima'}, parents.Frame1);
    for (const e of this.M.maximumEntries()) make('option', {value: e}, list);
    this.entries = this.M.maximumEntries();
    // A pick from the list arrives as a whole entry; typing, key by key.
    combo.addEventListener('input', ev => {
      if (ev.inputType === 'insertReplacementText' || (ev.inputType === undefined && this.entries.includes(combo.value)))
        this.Op('pickMaximum', combo.value);
      else this.Op('typeMaximum', combo.value);
    });
    // The list's arrow, as the window's combo box has it.
    const arrow = place(make('button', {id: 'Combo1Arrow', textContent: '▾', type: 'button', tabIndex: -1}, parents.Frame1),
                        [L.combo[0] + L.combo[2] - 18, L.combo[1] + 1, 17, L.combo[3] - 2]);
    arrow.setAttribute('aria-label', '最大値の一覧');
    arrow.addEventListener('click', () => {
      combo.focus();
      try { combo.showPicker(); } catch (e) { /* a browser without it shows the list as the pupil types */ }
    });
    this.combo = combo;
    controls.Combo1 = combo;

    place(make('div', {className: 'at', id: 'Label3', textContent: 'ｙ'}, this.stage), L.yLabel);
    const title = place(make('h1', {className: 'at', id: 'Label1', textContent: 'ズヒョロ'}, this.stage), L.title);
    title.style.margin = 0;
    this.notice = place(make('div', {className: 'at', id: 'Notice', role: 'status'}, this.stage), L.notice);
    this.notice.setAttribute('aria-live', 'polite');

    const pict = place(make('div', {id: 'pict'}, this.stage), L.pict);
    this.pict = pict;
    // A Tab stop, as the window's plane is: the screen reader reaches its words.
    this.canvas = make('canvas', {tabIndex: 0}, pict);
    this.canvas.setAttribute('role', 'img');
    this.canvas.setAttribute('aria-label', this.strings.planeName);
    // The plane in words, read after its name; what each press did, announced.
    this.planeText = make('p', {id: 'PlaneText', className: 'unseen'}, pict);
    this.said = make('div', {id: 'Said', className: 'unseen'}, this.stage);
    this.said.setAttribute('aria-live', 'polite');
    this.saidCount = 0;
    this.g = this.canvas.getContext('2d');
    place(make('div', {className: 'at label', id: 'Label4', textContent: 'ｘ'}, pict), L.xLabel);
    this.name = place(make('div', {className: 'at label', id: 'Label5', hidden: true}, pict), [L.nameX, L.nameY]);
    const legend = this.M.legendLayout();
    const line = (r, top) => [r[0], top + r[1], r[2], r[3]];
    this.legend = legend.tops.map((top, i) => ({
      y: place(make('div', {className: 'legend y'}, pict), line(legend.y, top)),
      rhs: place(make('div', {className: 'legend rhs'}, pict), line(legend.rhs, top)),
      exp: place(make('div', {className: 'legend exp'}, pict), line(legend.exponent, top)),
      stroke: place(make('div', {className: 'stroke', hidden: true}, pict), line(legend.stroke, top)),
      line: i,
    }));
    this.legendType = legend;
    for (const l of this.legend) {
      // The plane's words say each formula; χ and a bare exponent would be misread.
      for (const el of [l.y, l.rhs, l.exp, l.stroke]) el.setAttribute('aria-hidden', 'true');
      l.y.style.fontSize = pt(legend.yPoints) + 'px';
      l.rhs.style.fontSize = pt(legend.rhsPoints) + 'px';
      l.exp.style.fontSize = pt(legend.exponentPoints[l.line]) + 'px';
    }
    // The document in the window's Tab order, so that Tab and a screen
    // reader go the same way: the title and the plane, then each frame's
    // controls from the top, then 印刷 and 終了.
    controls.Pict = this.canvas;
    for (const name of L.tabOrder) {
      if (name === 'Pict') continue;  // the plane stands before the frames, below
      const el = name.startsWith('Option') ? controls[name].closest('label') : controls[name];
      el.parentNode.appendChild(el);
    }
    this.stage.append(title, $('Label3'), this.notice, this.said, pict, parents.Frame3, parents.Frame2, parents.Frame1,
                      controls.Command11, controls.Command12);
    make('span', {id: 'TraceHelp', textContent: this.strings.traceHelp}, $('help'));
    // The table of values from the help line: a browser keeps Ctrl+T for a new tab.
    this.tableButton = make('button', {id: 'TableButton', type: 'button', textContent: '表を開く'}, $('help'));
    this.tableButton.setAttribute('aria-keyshortcuts', 'Control+T');
    this.tableButton.addEventListener('click', () => this.Op('showTable'));
    // 共有: the run in a link to this page (its fragment replaced), for the whole class.
    this.shareButton = make('button', {id: 'ShareButton', type: 'button', textContent: this.strings.shareButton}, $('help'));
    this.shareButton.addEventListener('click', () => this.Op('share', location.href));
    this.Pointer();
    this.Keys();
    // The keys start on the first control of the window's Tab order, never on 終了.
    this.controls = controls;
    controls[L.firstFocus].focus();
  }

  // ---- Drawing surface --------------------------------------------------------

  Repaint() {
    if (!this.page) return;  // ended
    const r = this.page.takeChanged();
    if (r.w <= 0 || r.h <= 0) return;
    const k = this.ratio, W = this.page.deviceWidth(), H = this.page.deviceHeight();
    const x0 = Math.max(0, Math.floor(r.x * k)), y0 = Math.max(0, Math.floor(r.y * k));
    const x1 = Math.min(W, Math.ceil((r.x + r.w) * k)), y1 = Math.min(H, Math.ceil((r.y + r.h) * k));
    if (x1 <= x0 || y1 <= y0) return;
    Paint(this.g, this.page, x0, y0, x1, y1);
  }

  // Window pixels of the surface from a pointer event.
  At(ev) {
    const r = this.canvas.getBoundingClientRect();
    return [(ev.clientX - r.left) * PICT_W / r.width, (ev.clientY - r.top) * PICT_H / r.height];
  }

  Pointer() {
    const c = this.canvas;
    let press = null;
    // A left press let go where it went down is a click: on a legend line it opens the table.
    let click = null;
    const bits = b => (b & 1 ? LEFT : 0) | (b & 2 ? RIGHT : 0);
    c.addEventListener('contextmenu', ev => ev.preventDefault());
    c.addEventListener('pointerdown', ev => {
      c.setPointerCapture(ev.pointerId);
      const [x, y] = this.At(ev);
      const button = ev.button === 2 ? RIGHT : ev.button === 0 ? LEFT : 0;
      if (!button) return;
      click = button === LEFT ? {x: ev.clientX, y: ev.clientY, at: [x, y]} : null;
      this.Do(() => this.Call('press', button, x, y));
      // On touch, a long press without moving redraws, as a right click does.
      if (ev.pointerType === 'touch') {
        press = {x: ev.clientX, y: ev.clientY, timer: setTimeout(() => {
          press = null;
          click = null;
          this.Do(() => this.Call('press', RIGHT, x, y));
        }, LONG_PRESS_MS)};
      }
    });
    c.addEventListener('pointermove', ev => {
      if (press && Math.hypot(ev.clientX - press.x, ev.clientY - press.y) > 8) { clearTimeout(press.timer); press = null; }
      if (click && Math.hypot(ev.clientX - click.x, ev.clientY - click.y) > 4 * this.scale) click = null;
      const events = ev.getCoalescedEvents ? ev.getCoalescedEvents() : [ev];
      this.Do(() => {
        for (const e of events.length ? events : [ev]) {
          const [ex, ey] = this.At(e);
          this.Call('move', bits(ev.buttons), ex, ey);
        }
      });
    });
    const end = () => { if (press) { clearTimeout(press.timer); press = null; } };
    c.addEventListener('pointerup', ev => {
      end();
      const line = click && ev.button === 0 ? this.M.legendLineAt(...click.at) : -1;
      click = null;
      if (line >= 0) this.Op('clickLegend', line);
    });
    c.addEventListener('pointercancel', () => { end(); click = null; });
    // The plane's own keys: the trace along a graph, H to hear it, Escape.
    c.addEventListener('keydown', ev => {
      if (ev.ctrlKey || ev.altKey || ev.metaKey || ev.isComposing) return;
      let taken = false;
      this.Do(() => { taken = this.Call('keyOnPlane', ev.key, ev.shiftKey); });
      if (taken) {
        ev.preventDefault();
        ev.stopPropagation();
      }
    });
    c.addEventListener('blur', () => { if (this.page) this.Op('endTrace'); });
  }

  // Text the pupil selected: in the field that has the keys, or on the page
  // itself. The selection a field keeps once the keys have moved on (Tab
  // through 最大値 selects its number) is none.
  TextSelected() {
    const a = document.activeElement;
    if (a && (a.tagName === 'INPUT' || a.tagName === 'TEXTAREA') && a.type !== 'radio')
      return a.selectionStart !== a.selectionEnd;
    const s = window.getSelection();
    if (!s || s.isCollapsed || !s.toString()) return false;
    const inField = n => { const e = n && (n.nodeType === 1 ? n : n.parentElement); return !!(e && e.closest('input, textarea, .frame')); };
    return !(inField(s.anchorNode) && inField(s.focusNode));
  }

  // The page's controls Tab goes through, in order; a modal box or dialog's own while one is open.
  TabStops() {
    // The one on top: the box a dialog's refusal shows stands over the dialog.
    const open = [...document.querySelectorAll('dialog[open]:modal')];
    const a = document.activeElement && document.activeElement.closest('dialog[open]:modal');
    const scope = a || open[open.length - 1] || document;
    return [...scope.querySelectorAll('button, input, [tabindex]')].filter(e =>
      e.tabIndex >= 0 && !e.disabled && e.getClientRects().length > 0 && !e.closest('[hidden]') &&
      (scope !== document || !e.closest('dialog:not([open])')) &&
      !(e.type === 'radio' && !e.checked));
  }

  Keys() {
    document.addEventListener('keydown', ev => {
      // Tab never leaves the program for the page's body: past the last
      // stop it goes round to the first.
      if (ev.key === 'Tab' && !ev.ctrlKey && !ev.altKey && !ev.metaKey) {
        const stops = this.TabStops(), at = stops.indexOf(document.activeElement);
        const to = at < 0 ? (ev.shiftKey ? stops.length - 1 : 0)
                 : ev.shiftKey ? (at === 0 ? stops.length - 1 : -1) : (at === stops.length - 1 ? 0 : -1);
        if (to >= 0 && stops[to]) {
          ev.preventDefault();
          stops[to].focus();
        }
        return;
      }
      const ctrl = ev.ctrlKey || ev.metaKey;
      const copy = ctrl && (ev.key === 'c' || ev.key === 'C') && !this.TextSelected();
      // In the table: Escape closes it, Ctrl+C copies it whole.
      if (this.table && this.table.d.contains(document.activeElement)) {
        if (ev.key === 'Escape' || copy) {
          ev.preventDefault();
          this.Op(copy ? 'copyTable' : 'closeTable');
        }
        return;
      }
      const dialog = document.querySelector('dialog[open]:not(#Table)');
      // A box over a dialog answers its own keys (its OK, its Esc).
      if (document.activeElement && document.activeElement.closest('dialog.box[open]')) return;
      if (dialog) {
        // Esc with the keys nowhere in particular (the body) while a coefficient
        // dialog is open: still the program's Cancel, never the browser's.
        const kind = [...this.dialogs].find(([, e]) => e.d === dialog);
        if (ev.key === 'Escape' && kind) {
          ev.preventDefault();
          this.Op('dialogCancel', kind[0]);
        }
        return;
      }
      if (ctrl && (ev.key === 't' || ev.key === 'T')) {
        ev.preventDefault();
        this.Op('showTable');
      } else if (copy) {
        ev.preventDefault();
        this.Op('copyPicture');
      } else if (ctrl && (ev.key === 's' || ev.key === 'S')) {
        ev.preventDefault();
        this.Op('savePicture');
      }
    });
  }

  // ---- What the program shows -----------------------------------------------

  Show() {
    this.viewChanged = false;
    const v = this.page.view();
    document.title = v.caption;
    if (this.combo.value !== v.comboText) {
      const fromEnd = this.combo.value.length - (this.combo.selectionStart ?? this.combo.value.length);
      this.combo.value = v.comboText;
      if (document.activeElement === this.combo) {
        const at = Math.max(0, v.comboText.length - fromEnd);
        this.combo.setSelectionRange(at, at);
      }
    }
    (v.linesChosen ? this.option2 : this.option1).checked = true;
    this.point.textContent = v.point.caption;
    this.point.disabled = !v.point.enabled;
    this.point.hidden = !v.point.visible;
    v.legend.forEach((line, i) => this.ShowLegend(this.legend[i], line));
    this.name.hidden = v.name === '';
    this.name.textContent = v.name;
    if (this.planeText.textContent !== v.planeText) this.planeText.textContent = v.planeText;
    if (v.saidCount !== this.saidCount) {
      // The same words again must change the region's text to be announced again.
      this.saidCount = v.saidCount;
      const words = v.said + (v.saidCount % 2 ? '' : '\u00a0');
      clearTimeout(this.settling);
      // A maximum being typed: only the one the typing stops at is announced.
      if (v.saidSettling) this.settling = setTimeout(() => { this.said.textContent = words; }, SETTLE_MS);
      else this.said.textContent = words;
    }
    this.ShowTable(v);
  }

  // ---- The table of values ------------------------------------------------------

  // A window of its own beside the stage, not modal: a real table, its x
  // values row headers and the legend lines column headers, so that a
  // screen reader names each cell by both. It takes the focus when it is
  // asked for. Its scrolling region is the one stop Tab makes in it, after
  // the window's controls and the help line, never among them.
  TableBox() {
    if (this.table) return this.table;
    const title = this.strings.tableTitle;
    const d = make('dialog', {id: 'Table'}, document.body);
    d.setAttribute('aria-label', title);
    const bar = make('div', {className: 'titlebar', textContent: title}, d);
    const close = make('button', {className: 'close', textContent: '×', type: 'button', tabIndex: -1}, bar);
    close.setAttribute('aria-label', '閉じる');
    close.addEventListener('click', () => this.Op('closeTable'));
    const scroll = make('div', {className: 'scroll', tabIndex: 0}, d);
    scroll.setAttribute('role', 'region');
    scroll.setAttribute('aria-label', title);
    const table = make('table', {}, scroll);
    // Under the table: what picking rows does, the rates of change, 交点.
    const under = make('div', {className: 'under'}, d);
    const help = make('p', {className: 'help'}, under);
    const changes = make('ul', {className: 'changes'}, under);
    const crossingsButton = make('button', {type: 'button', className: 'crossings', textContent: this.strings.crossingsButton}, under);
    crossingsButton.setAttribute('aria-pressed', 'false');
    crossingsButton.addEventListener('click', () => this.Op('toggleCrossings'));
    const crossings = make('ul', {className: 'crossings'}, under);
    // For touch: the marked graph heard, as H on the plane plays it.
    const soundButton = make('button', {type: 'button', className: 'sound', textContent: this.strings.soundButton}, under);
    soundButton.addEventListener('click', () => this.Op('playGraph'));
    this.table = {d, scroll, table, help, changes, crossingsButton, crossings, shown: '', asked: 0, before: null, pointer: '',
                  moved: false};
    // Moved by its title, with a mouse, a pen or a finger; where the pupil
    // puts it, it stays.
    bar.addEventListener('pointerdown', ev => {
      if (ev.target !== bar || ev.button !== 0) return;
      const r = d.getBoundingClientRect(), dx = ev.clientX - r.left, dy = ev.clientY - r.top;
      bar.setPointerCapture(ev.pointerId);
      const move = e => {
        const x = Math.min(Math.max(0, e.clientX - dx), window.innerWidth - 40);
        const y = Math.min(Math.max(0, e.clientY - dy), window.innerHeight - 28);
        Object.assign(d.style, {left: x + 'px', top: y + 'px'});
        this.table.moved = true;
      };
      const up = () => {
        bar.removeEventListener('pointermove', move);
        bar.removeEventListener('pointerup', up);
        bar.removeEventListener('pointercancel', up);
      };
      bar.addEventListener('pointermove', move);
      bar.addEventListener('pointerup', up);
      bar.addEventListener('pointercancel', up);
      ev.preventDefault();
    });
    // A row picked: a click starts over from it, a Shift+click takes the
    // other end, a tap takes one row then another.
    table.addEventListener('pointerdown', ev => { this.table.pointer = ev.pointerType; });
    table.addEventListener('click', ev => {
      const tr = ev.target.closest('tbody tr');
      if (!tr) return;
      const by = this.table.pointer === 'touch' ? 2 : ev.shiftKey ? 1 : 0;
      this.Op('pickRow', this.RowsOf().indexOf(tr), by);
    });
    // By keys: the arrows go from row to row, Space picks one, then another.
    scroll.addEventListener('keydown', ev => {
      const rows = this.RowsOf(), at = rows.indexOf(document.activeElement);
      const go = i => { const r = rows[Math.max(0, Math.min(rows.length - 1, i))]; if (r) { r.focus(); r.scrollIntoView({block: 'nearest'}); } };
      if (ev.key === 'ArrowDown') go(at + 1);
      else if (ev.key === 'ArrowUp') go(at < 0 ? 0 : at - 1);
      else if (ev.key === 'Home') go(0);
      else if (ev.key === 'End') go(rows.length - 1);
      else if (ev.key === ' ' && at >= 0) this.Op('pickRow', at, 2);
      else return;
      ev.preventDefault();
    });
    return this.table;
  }

  RowsOf() { return this.table ? [...this.table.table.querySelectorAll('tbody tr')] : []; }

  ShowTable(v) {
    if (!v.tableShown) {
      const t = this.table;
      if (!t || !t.d.open) return;
      const inside = t.d.contains(document.activeElement);
      t.d.close();
      if (inside && t.before && t.before.isConnected) t.before.focus();
      return;
    }
    // Worked into the page only when the program says it changed; while it
    // is open, once the plane's new picture is on the screen: laying out a
    // table of a few hundred cells takes longer than the action itself on a
    // slow tablet, and several changes before then are laid out once.
    const t = this.TableBox();
    if (!t.d.open) this.RefillTable(t);
    else if (!t.soon) {  // even whether it changed is worked out then
      t.soon = true;
      requestAnimationFrame(() => setTimeout(() => {
        t.soon = false;
        if (this.page && t.d.open) this.RefillTable(t);
      }));
    }
    if (!t.d.open) {
      t.before = document.activeElement;
      t.d.show();
      this.PlaceTable();
    }
    if (v.tableAsked !== t.asked) {
      t.asked = v.tableAsked;
      t.scroll.focus();
      const marked = t.table.querySelector('thead th.marked');
      if (marked) marked.scrollIntoView({block: 'nearest', inline: 'nearest'});
    }
  }

  RefillTable(t) {
    const version = this.page.tableVersion();
    if (t.shown === version) return;
    t.shown = version;
    const values = this.page.table();
    // The row with the focus keeps it when the table is laid out again.
    const focused = this.RowsOf().indexOf(document.activeElement);
    this.FillTable(t.table, values);
    this.FillUnder(t, values);
    if (focused >= 0 && this.RowsOf()[focused]) this.RowsOf()[focused].focus();
    this.PlaceTable();
  }

  // Where the viewport has room first: beside the stage, else below it
  // (under the help line), else beside it narrowed to the room with a scroll
  // bar; only where the viewport has none of that, over the plane's left
  // part, clear of the legend and of every control. Once the pupil has moved
  // it, it stays where it was put.
  PlaceTable() {
    const t = this.table;
    if (!t || !t.d.open || t.moved) return;
    // Scaled as the window is: its sizes here are the viewport's over k.
    const k = this.scale, style = t.d.style, px = v => v / k + 'px';
    Object.assign(style, {maxWidth: 'none', maxHeight: 'none'});
    const natural = {w: t.d.offsetWidth * k, h: t.d.offsetHeight * k};
    const right = window.innerWidth - WIDTH * k - 16;
    const top = $('help').getBoundingClientRect().bottom + 8;
    const below = window.innerHeight - top - 8;
    const enough = 200 * k;  // a few columns, a few rows
    const underneath = right < natural.w && below >= Math.min(natural.h, enough);
    if (!underneath && right >= Math.min(natural.w, enough)) {
      Object.assign(style, {left: WIDTH * k + 8 + 'px', top: '8px', maxWidth: px(right), maxHeight: px(window.innerHeight - 16)});
    } else if (underneath) {
      Object.assign(style, {left: '8px', top: top + 'px', maxWidth: px(window.innerWidth - 16), maxHeight: px(below)});
    } else {
      Object.assign(style, {left: 5 * k + 4 + 'px', top: 35 * k + 4 + 'px', maxWidth: '520px',
                            maxHeight: px(Math.min(533 * k, window.innerHeight - 35 * k) - 8)});
    }
  }

  FillTable(table, values) {
    table.textContent = '';
    const marked = i => i === values.marked ? 'marked' : '';
    const head = make('tr', {}, make('thead', {}, table));
    make('th', {scope: 'col', textContent: values.xHeading}, head);
    values.columns.forEach((c, i) => {
      const th = Said(make('th', {scope: 'col', className: marked(i)}, head), c.heading, c.spokenHeading);
      th.style.color = hex(c.textColor);
      // A stroke of the graph's own colour under its formula: the shades
      // that read on white come close for twins (olive and yellow).
      const stroke = `inset 0 -3px 0 #fff, inset 0 -6px 0 ${hex(c.color)}`;
      th.style.boxShadow = i === values.marked ? `inset 2px 0 #000, inset -2px 0 #000, ${stroke}` : stroke;
      if (i === values.marked) th.setAttribute('aria-current', 'true');
    });
    const body = make('tbody', {}, table);
    for (const r of values.rows) {
      const tr = make('tr', {tabIndex: -1, className: r.picked ? 'picked' : ''}, body);
      const th = Said(make('th', {scope: 'row'}, tr), r.x, r.spokenX);
      if (r.picked) make('span', {className: 'unseen', textContent: '、選択'}, th);
      r.y.forEach((y, i) => Said(make('td', {className: marked(i)}, tr), y, r.spokenY[i]));
    }
  }

  // The lines under the table, in their colours, and 交点's state.
  FillUnder(t, values) {
    t.help.textContent = values.pickHelp;
    t.help.hidden = values.pickHelp === '';
    const lines = (list, into) => {
      into.textContent = '';
      for (const r of list) Said(make('li', {}, into), r.text, r.spoken).style.color = hex(r.color);
      into.hidden = list.length === 0;
    };
    lines(values.changes, t.changes);
    lines(values.crossingsShown ? values.crossings : [], t.crossings);
    t.crossingsButton.setAttribute('aria-pressed', String(values.crossingsShown));
  }

  // A right-hand side too wide is written smaller, its exponent with it;
  // below the smallest size it is written from the left, cut (the layout's rule).
  ShowLegend(l, line) {
    // Only a line that changed is laid out again: measuring forces a layout.
    const key = JSON.stringify(line);
    if (l.shown === key) return;
    l.shown = key;
    for (const el of [l.y, l.rhs, l.exp]) el.style.color = hex(line.textColor);
    l.stroke.style.background = hex(line.color);
    l.stroke.hidden = !line.y;
    l.y.textContent = line.y;
    l.exp.textContent = line.exponent;
    l.rhs.textContent = line.rhs;
    const T = this.legendType;
    let points = T.rhsPoints;
    l.rhs.style.fontSize = pt(points) + 'px';
    while (points > T.smallestPoints && l.rhs.scrollWidth > l.rhs.clientWidth) {
      points = Math.max(T.smallestPoints, points - T.shrinkStep);
      l.rhs.style.fontSize = pt(points) + 'px';
    }
    l.rhs.style.textAlign = l.rhs.scrollWidth > l.rhs.clientWidth ? 'left' : 'right';
    l.exp.style.fontSize = pt(this.M.legendExponentFor(l.line, points)) + 'px';
  }

  // ---- The port: the program's requests ------------------------------------

  Port() {
    const front = this;
    const requests = {
      viewChanged() { front.ViewChanged(); },
      showBox(icon, text, title, id) { front.Box(icon, text, title, id); },
      notify(text) { front.Notify(text); },
      askText(prompt, title, id) { front.Ask(prompt, title, id); },
      openDialog(kind) { front.OpenDialog(kind); },
      closeDialog(kind) { front.CloseDialog(kind); },
      refuseBox(kind, box, why, title) { front.RefuseBox(kind, box, why, title); },
      beep() { front.Beep(); },
      busy(on) { document.body.classList.toggle('busy', on); },
      printPage(name, id) { front.PrintPage(id); },
      copyPicture(id) { front.CopyPicture(id); },
      savePicture(name, id) { front.SavePicture(name, id); },
      copyText(text, id) { front.CopyText(text, id); },
      play(samples, rate) { return front.Play(samples, rate); },
      showLink(link, size, dark) { front.ShowLink(link, size, dark); },
      stopSound() { front.StopSound(); },
      quit() { front.Quit(); },
    };
    // A replay asks nothing of the page: its boxes and dialogs were shown once.
    return new Proxy(requests, {get: (o, k) => (...args) => front.replaying ? undefined : o[k](...args)});
  }

  // The program's samples through Web Audio, in place of a sound still
  // playing; what is wrong told back at once ('' when it plays).
  Play(samples, rate) {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 'このブラウザーでは音を出せません。';
    try {
      if (!this.audio) this.audio = new Context();
      if (this.audio.state === 'suspended') this.audio.resume();
      this.StopSound();
      this.sound = SoundSource(this.audio, samples, rate);
      this.sound.start();
      return '';
    } catch (e) {
      return '音を出す装置を使えませんでした。';
    }
  }

  StopSound() {
    if (!this.sound) return;
    try { this.sound.stop(); } catch (e) { /* it had ended */ }
    this.sound = null;
  }

  Notify(text) {
    this.notice.textContent = text;
    clearTimeout(this.noticeTimer);
    this.noticeTimer = setTimeout(() => { this.notice.textContent = ''; }, NOTICE_MS);
  }

  Beep() {
    try {
      this.audio = this.audio || new AudioContext();
      const o = this.audio.createOscillator(), g = this.audio.createGain();
      o.frequency.value = 880;
      g.gain.value = 0.15;
      o.connect(g).connect(this.audio.destination);
      o.start();
      o.stop(this.audio.currentTime + 0.12);
    } catch (e) { /* no sound device: the beep is left out */ }
  }

  // A modal box in the page: a warning or information with OK, or the name
  // prompt with a text field, OK and キャンセル.
  ModalBox(kind, title, text) {
    const d = make('dialog', {className: 'box ' + kind}, document.body);
    d.setAttribute('aria-label', title);
    make('div', {className: 'titlebar', textContent: title}, d);
    const inside = make('div', {className: 'inside'}, d);
    make('div', {className: 'icon', textContent: kind === 'warning' ? '!' : kind === 'info' ? 'i' : '?'}, inside);
    make('div', {className: 'text', textContent: text.replace(/\r/g, '\n')}, inside);
    const buttons = make('div', {className: 'buttons'}, inside);
    return {d, inside, buttons};
  }

  Centre(d) {
    const r = d.getBoundingClientRect();
    d.style.left = Math.max(0, (Math.min(window.innerWidth, WIDTH * this.scale) - r.width) / 2) + 'px';
    d.style.top = Math.max(0, (Math.min(window.innerHeight, HEIGHT * this.scale) - r.height) / 2) + 'px';
  }

  // The link and its QR code, each module whole device pixels, drawn hard
  // (a camera needs sharp edges), with the four modules of white round it.
  ShowLink(link, size, dark) {
    const before = document.activeElement;
    const d = make('dialog', {className: 'box share', id: 'Share'}, document.body);
    d.setAttribute('aria-label', this.strings.shareTitle);
    make('div', {className: 'titlebar', textContent: this.strings.shareTitle}, d);
    const inside = make('div', {className: 'inside'}, d);
    make('p', {className: 'text', textContent: this.strings.shareHelp}, inside);
    if (size > 0) {
      const quiet = 4, ratio = window.devicePixelRatio * this.scale;
      const k = Math.max(2, Math.ceil(400 * ratio / (size + 2 * quiet)));
      const c = make('canvas', {className: 'code'}, inside);
      c.width = c.height = (size + 2 * quiet) * k;
      c.style.width = c.style.height = (c.width / ratio) + 'px';
      c.setAttribute('role', 'img');
      c.setAttribute('aria-label', 'QR コード');
      const g = c.getContext('2d');
      g.fillStyle = '#fff';
      g.fillRect(0, 0, c.width, c.height);
      g.fillStyle = '#000';
      for (let y = 0; y < size; ++y)
        for (let x = 0; x < size; ++x)
          if (dark[y * size + x]) g.fillRect((x + quiet) * k, (y + quiet) * k, k, k);
    } else {
      make('p', {className: 'text', textContent: this.strings.linkNoCode}, inside);
    }
    make('p', {className: 'link', textContent: link}, inside);
    const buttons = make('div', {className: 'buttons'}, inside);
    const ok = make('button', {textContent: '閉じる', type: 'button'}, buttons);
    const close = () => {
      d.close();
      d.remove();
      if (before && before.isConnected) before.focus();
    };
    ok.addEventListener('click', close);
    d.addEventListener('cancel', ev => { ev.preventDefault(); close(); });
    d.showModal();
    this.Centre(d);
    ok.focus();
  }

  // `closed` runs once the box is gone (the program's own boxes answer by `id`).
  Box(icon, text, title, id, closed) {
    const {d, buttons} = this.ModalBox(icon, title, text);
    const ok = make('button', {textContent: 'OK', type: 'button'}, buttons);
    const close = () => {
      d.close();
      d.remove();
      if (id) this.Do(() => this.Call('answered', id, ''));
      if (closed) closed();
    };
    ok.addEventListener('click', close);
    d.addEventListener('cancel', ev => { ev.preventDefault(); close(); });
    d.showModal();
    this.Centre(d);
    ok.focus();
  }

  Ask(prompt, title, id) {
    const {d, inside, buttons} = this.ModalBox('question', title, prompt);
    const field = make('input', {type: 'text', autocomplete: 'off'}, inside);
    field.setAttribute('aria-label', prompt);
    const ok = make('button', {textContent: 'OK', type: 'button'}, buttons);
    const cancel = make('button', {textContent: 'キャンセル', type: 'button'}, buttons);
    const end = answer => { d.close(); d.remove(); this.Do(() => this.Call('answered', id, answer)); };
    ok.addEventListener('click', () => end(field.value));
    cancel.addEventListener('click', () => end(''));
    field.addEventListener('keydown', ev => { if (ev.key === 'Enter' && !ev.isComposing) { ev.preventDefault(); end(field.value); } });
    d.addEventListener('cancel', ev => { ev.preventDefault(); end(''); });
    d.showModal();
    this.Centre(d);
    field.focus();
  }

  // ---- The coefficient dialogs --------------------------------------------------

  Dialog(kind) {
    if (this.dialogs.has(kind)) return this.dialogs.get(kind);
    const k = this.kinds.find(x => x.kind === kind), design = k.dialog;
    const d = make('dialog', {id: design.name}, this.stage);
    d.setAttribute('aria-label', k.caption);
    // The formula's pieces stand apart and are hidden; the description says it whole.
    make('p', {id: design.name + '_Description', className: 'unseen', textContent: design.description}, d);
    d.setAttribute('aria-describedby', design.name + '_Description');
    const bar = make('div', {className: 'titlebar', textContent: k.caption}, d);
    const close = make('button', {className: 'close', textContent: '×', type: 'button', tabIndex: -1}, bar);
    close.setAttribute('aria-label', '閉じる');
    const inside = make('div', {className: 'inside'}, d);
    Object.assign(inside.style, {width: design.width + 'px', height: design.height + 'px'});
    // The dialog's own names, made unique in the page by the dialog's: the
    // window has a Label1 and a Command1 of its own, styled as the window's.
    const byName = {};
    const named = (el, name) => {
      el.id = `${design.name}_${name}`;
      el.dataset.name = name;
      byName[name] = el;
      return el;
    };
    // A formula line's pieces stand a gap right of the label before them.
    let previous = null;
    for (const l of design.labels) {
      const label = named(place(make('div', {className: 'at', textContent: l.text}, inside), [l.x, l.y]), l.name);
      label.style.fontSize = pt(l.points > 0 ? l.points : 9) + 'px';
      label.style.color = hex(l.color);
      label.setAttribute('aria-hidden', 'true');
      if (l.gap >= 0 && previous) label.dataset.after = previous.id, label.dataset.gap = l.gap;
      previous = label;
    }
    if (design.fractionBar) {
      const bar = place(make('div', {className: 'at'}, inside), design.fractionBar);
      bar.style.background = '#ffff00';
    }
    const boxes = design.boxes.map((b, i) => {
      const box = named(place(make('input', {type: 'text', autocomplete: 'off'}, inside), [b.x, b.y, b.w, b.h]),
                        'Text' + (b.coefficient + 1));
      box.setAttribute('aria-label', b.name);
      box.addEventListener('keydown', ev => {
        if (ev.key !== 'Enter' || ev.isComposing) return;
        ev.preventDefault();
        let step;
        this.Do(() => { step = this.Call('dialogEnter', kind, i, boxes.map(x => x.value)); });
        if (!step.accepted && step.focus >= 0) this.Select(boxes[step.focus]);
      });
      box.addEventListener('focus', () => this.Select(box));
      return box;
    });
    const button = (id, caption, x, y, op) => {
      const b = named(place(make('button', {textContent: caption, type: 'button'}, inside), [x, y, 57, 25]), id);
      b.addEventListener('click', op);
    };
    button('Command1', 'ＯＫ', design.okX, design.okY, () => this.Op('dialogOk', kind, boxes.map(x => x.value)));
    button('Command2', 'Ｃａｎｃｅｌ', design.cancelX, design.cancelY, () => this.Op('dialogCancel', kind));
    // The boxes and buttons in the document in the dialog's Tab order.
    for (const name of design.tabOrder) if (byName[name]) inside.appendChild(byName[name]);
    close.addEventListener('click', () => this.Op('dialogClosed', kind));
    // Esc anywhere in the dialog is the program's Cancel. Taken at the key,
    // before the browser's own: a dialog's cancel that the page prevents is
    // one the browser may still carry out after a second Esc.
    d.addEventListener('keydown', ev => {
      if (ev.key !== 'Escape' || ev.isComposing) return;
      ev.preventDefault();
      ev.stopPropagation();
      this.Op('dialogCancel', kind);
    });
    d.addEventListener('cancel', ev => ev.preventDefault());
    const entry = {d, boxes, byName, closing: false};
    // Closed by anything but the program: the program is told, so that its
    // row is withdrawn and no graph comes of it.
    d.addEventListener('close', () => {
      if (entry.closing) entry.closing = false;
      else this.Op('dialogClosed', kind);
    });
    this.dialogs.set(kind, entry);
    return entry;
  }

  // The whole text selected, the caret at its start: a long coefficient shows its sign and leading digits.
  Select(box) {
    box.focus();
    box.setSelectionRange(0, box.value.length, 'backward');
    box.scrollLeft = 0;
  }

  OpenDialog(kind) {
    const {d, boxes} = this.Dialog(kind);
    const texts = this.Call('dialogShown', kind);
    boxes.forEach((b, i) => { b.value = texts[i] ?? ''; });
    d.showModal();
    // Its inside where the window's layout puts it, under its title bar and
    // border (measured once it shows).
    const k = this.scale, above = d.querySelector('.titlebar').offsetHeight + d.clientTop;
    d.style.left = this.layout.dialogX * k + 'px';
    d.style.top = (this.layout.dialogY - above) * k + 'px';
    this.FitLabels(kind);
    this.Select(boxes[0]);
  }

  // As the window's dialogs do: a formula line's pieces each after the one
  // before; a line the browser's font makes too wide to clear the boxes
  // moves left, then is written smaller, a quarter point at a time.
  FitLabels(kind) {
    const {d, boxes} = this.dialogs.get(kind);
    const lines = [];
    for (const l of d.querySelectorAll('.inside > [data-name^=Label]')) {
      if (l.dataset.after && lines.length) lines[lines.length - 1].push(l);
      else lines.push([l]);
    }
    const room = d.querySelector('.inside').clientWidth;
    for (const line of lines) {
      const flow = () => {
        for (let i = 1; i < line.length; ++i) {
          const before = line[i - 1];
          line[i].style.left = (before.offsetLeft + before.offsetWidth + Number(line[i].dataset.gap)) + 'px';
        }
      };
      const excess = () => {
        const last = line[line.length - 1];
        let limit = room;
        for (const b of boxes) {
          if (b.offsetTop < last.offsetTop + last.offsetHeight && b.offsetTop + b.offsetHeight > last.offsetTop &&
              b.offsetLeft > last.offsetLeft) limit = Math.min(limit, b.offsetLeft - 4);
        }
        return last.offsetLeft + last.offsetWidth - limit;
      };
      flow();
      const shift = Math.min(excess(), line[0].offsetLeft - 2);
      if (shift > 0) for (const l of line) l.style.left = (l.offsetLeft - shift) + 'px';
      for (let step = 0; step < 40 && excess() > 0; ++step) {
        for (const l of line) l.style.fontSize = Math.max(pt(6), parseFloat(l.style.fontSize) - pt(0.25)) + 'px';
        flow();
      }
    }
  }

  // OK refused: the warning over the dialog, then the keys back in the box.
  RefuseBox(kind, box, why, title) {
    const entry = this.dialogs.get(kind);
    this.Box('warning', why, title, 0, () => { if (entry && entry.d.open && entry.boxes[box]) this.Select(entry.boxes[box]); });
  }

  CloseDialog(kind) {
    const entry = this.dialogs.get(kind);
    if (!entry || !entry.d.open) return;
    entry.closing = true;
    entry.d.close();
  }

  // ---- Printing and the pictures ------------------------------------------------

  // The browser's print dialog: its printers, and "Save as PDF".
  // The paper gets a surface of its own, the run drawn again at a whole
  // multiple of the surface's pixels that reaches 300 pixels an inch where
  // the page prints it; the screen's canvas stands in for it only on screen.
  PrintPage(id) {
    // The browser's dialog says nothing of whether the pupil printed or
    // cancelled: the end is told as unknown, never as printed.
    let ended = false;
    const events = ['pointerdown', 'keydown', 'focus'];
    const done = () => {
      if (ended) return;
      ended = true;
      window.removeEventListener('afterprint', done);
      for (const e of events) window.removeEventListener(e, done, true);
      if (this.printed) {
        URL.revokeObjectURL(this.printed.src);
        this.printed.remove();
      }
      this.printed = null;
      this.Do(() => this.Call('ended', id, UNKNOWN, ''));
      $('Command11').focus();
    };
    window.addEventListener('afterprint', done);
    // Not every engine sends afterprint (headless ones, some tablets): once
    // print() has returned, the pupil's next touch, key or return to the
    // page ends it as well, before that event goes on to its control.
    const asked = () => {
      window.print();
      if (!ended) for (const e of events) window.addEventListener(e, done, true);
    };
    if (document.activeElement) document.activeElement.blur();  // no focus mark on paper
    // Not from inside the program's call that asked for it: the bindings'
    // calls are not reentrant (they keep their arguments in one place per
    // method), and the replay calls the same methods again.
    queueMicrotask(() => this.PrintSurface().then(asked, asked));
  }

  PrintSurface() {
    const fresh = this.Replay(PRINT_RATIO);
    const c = document.createElement('canvas');
    c.width = fresh.deviceWidth();
    c.height = fresh.deviceHeight();
    Paint(c.getContext('2d'), fresh, 0, 0, c.width, c.height);
    fresh.delete();
    return new Promise((resolve, reject) => c.toBlob(blob => {
      if (!blob) { reject(); return; }
      if (this.printed) this.printed.remove();
      // Under what stands on the surface (the legend, the name), as the canvas is.
      this.printed = make('img', {className: 'printed', alt: '', src: URL.createObjectURL(blob)});
      this.canvas.after(this.printed);
      this.printed.decode().then(resolve, resolve);
    }, 'image/png'));
  }

  // The surface with its legend, the name and the ｙ above it, at twice its pixels.
  Picture() {
    const k = this.layout.pictureScale, strip = this.layout.pictureStrip;
    const c = document.createElement('canvas');
    c.width = PICT_W * k;
    c.height = (PICT_H + strip) * k;
    const g = c.getContext('2d');
    g.fillStyle = '#fff';
    g.fillRect(0, 0, c.width, c.height);
    g.imageSmoothingEnabled = false;
    g.drawImage(this.canvas, 0, strip * k, PICT_W * k, PICT_H * k);
    g.scale(k, k);
    const text = (el, x, y) => {
      const s = getComputedStyle(el);
      g.font = `${s.fontStyle} ${s.fontWeight} ${s.fontSize} ${s.fontFamily}`;
      g.fillStyle = s.color;
      g.textBaseline = 'top';
      g.fillText(el.textContent, x, y);
    };
    const pictRect = this.pict.getBoundingClientRect(), z = pictRect.width / PICT_W;
    for (const el of this.pict.querySelectorAll('.stroke:not([hidden])')) {
      const r = el.getBoundingClientRect();
      g.fillStyle = el.style.background;
      g.fillRect((r.left - pictRect.left) / z, strip + (r.top - pictRect.top) / z, r.width / z, r.height / z);
    }
    for (const el of this.pict.querySelectorAll('.legend, #Label4, #Label5')) {
      if (!el.textContent || el.hidden) continue;
      const r = el.getBoundingClientRect();
      if (el.classList.contains('legend')) {
        g.fillStyle = '#ffe0c0';
        g.fillRect((r.left - pictRect.left) / z, strip + (r.top - pictRect.top) / z, r.width / z, r.height / z);
      }
      const align = getComputedStyle(el).textAlign;
      g.textAlign = align === 'right' ? 'right' : align === 'center' ? 'center' : 'left';
      const x = (r.left - pictRect.left) / z + (g.textAlign === 'right' ? r.width / z : g.textAlign === 'center' ? r.width / z / 2 : 0);
      text(el, x, strip + (r.top - pictRect.top) / z);
    }
    g.textAlign = 'left';
    g.fillStyle = '#fff';
    text($('Label3'), this.layout.yLabel[0] - this.layout.pict[0], 0);
    return c;
  }

  // The clipboard's answer goes back to the program, which tells it:
  // `write` is the browser's write, or none where the browser has no such
  // clipboard, which `missing` then says.
  ToClipboard(id, write, missing) {
    const ended = (outcome, why) => this.Do(() => this.Call('ended', id, outcome, why));
    if (!write) {
      ended(FAILED, missing);
      return;
    }
    write().then(() => ended(DONE, ''), e => ended(FAILED, e && e.name === 'NotAllowedError'
      ? 'ブラウザーがクリップボードへの書き込みを許可しませんでした。' : String(e)));
  }

  CopyPicture(id) {
    const png = () => new Promise(done => this.Picture().toBlob(done, 'image/png'));
    this.ToClipboard(id, navigator.clipboard && window.ClipboardItem &&
                     (() => navigator.clipboard.write([new ClipboardItem({'image/png': png()})])),
                     'このブラウザーでは画像をコピーできません（Ctrl+S で保存できます）。');
  }

  CopyText(text, id) {
    this.ToClipboard(id, navigator.clipboard && navigator.clipboard.writeText && (() => navigator.clipboard.writeText(text)),
                     'このブラウザーではコピーできません。');
  }

  SavePicture(name, id) {
    this.Picture().toBlob(blob => {
      const a = make('a', {href: URL.createObjectURL(blob), download: name}, document.body);
      a.click();
      setTimeout(() => { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
      this.Do(() => this.Call('ended', id, DONE, ''));
    }, 'image/png');
  }

  // 終了: the page cannot close its own tab, so the program ends in it.
  Quit() {
    for (const d of document.querySelectorAll('dialog[open]')) d.close();
    this.tableButton.remove();
    this.stage.textContent = '';
    this.stage.style.transform = '';
    const ended = make('div', {id: 'ended'}, this.stage);
    make('p', {textContent: 'ズヒョロを終了しました。'}, ended);
    const again = make('button', {textContent: 'もう一度はじめる', type: 'button'}, ended);
    again.addEventListener('click', () => location.reload());
    again.focus();
    this.page.delete();
    this.page = null;
  }
}

// Works offline once loaded: the page's own files are kept by a service
// worker. A new version it has taken over with is said at once, with the way
// to use it.
if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  const hadOne = !!navigator.serviceWorker.controller;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (hadOne) Offer('newer', '新しい版のズヒョロを用意しました。読み込み直すと使えます。', '読み込み直す');
  });
  navigator.serviceWorker.register('sw.js').catch(() => {});
}

// A line under the window with a button that loads the page again.
function Offer(id, words, action) {
  if ($(id)) return;
  const line = make('div', {id, role: 'status'}, document.body);
  make('span', {textContent: words + ' '}, line);
  make('button', {type: 'button', textContent: action}, line).addEventListener('click', () => location.reload());
}

// Started by the page's boot once every file of this version has come
// whole, with the program's bytes.
function StartZuhyoro(wasmBinary) {
  return Zuhyoro({wasmBinary}).then(M => { window.front = new Front(M); });
}
