// The browser's side of the web host (web/*.cpp calls it): the canvas and
// the picture behind it, the page's events queued for the editor's waits,
// Web Audio tones, and the stored files: the working directory is Emscripten's
// IndexedDB file system, read before the program starts and stored again
// after every change. Nothing here runs unless the editor or the page calls
// it, or an event of the page comes: no timer, no animation frame.
var MarbetaWeb = {
  directory: '/marbeta',
  queue: [],
  wake: null,           // ends the editor's wait when an event comes
  canvas: null,
  context: null,
  picture: null,        // the 640 x 480 picture, unscaled
  pictureContext: null,
  fixedScale: 0,        // --scale; 0: the largest factor that fits the page
  scale: 1,
  capsLock: false,
  audio: null,
  pressed: false,       // the left button went down on the canvas
  wheelPixels: 0,
  listeners: [],
  onFilesChanged: null, // the page's file list
  onSaved: null,        // the page offers a saved file

  // Before the program starts: the stored files become the working directory.
  mountFiles: function () {
    FS.mkdir(MarbetaWeb.directory);
    FS.mount(IDBFS, {}, MarbetaWeb.directory);
    FS.chdir(MarbetaWeb.directory);
    addRunDependency('marbeta-files');
    FS.syncfs(true, function (error) {
      if (error) console.error('marbeta: the stored files cannot be read', error);
      removeRunDependency('marbeta-files');
      MarbetaWeb.filesChanged();
    });
  },

  sync: function (populate) {
    return new Promise(function (resolve, reject) {
      FS.syncfs(populate, function (error) { if (error) reject(error); else resolve(); });
    });
  },

  filesChanged: function () {
    if (MarbetaWeb.onFilesChanged) MarbetaWeb.onFilesChanged();
  },

  // The stored files: ordinary files whose names do not begin with a dot.
  storedFiles: function () {
    var names = [];
    FS.readdir(MarbetaWeb.directory).forEach(function (name) {
      if (name.charAt(0) === '.') return;
      var stat = FS.stat(MarbetaWeb.directory + '/' + name);
      if (FS.isFile(stat.mode)) names.push({ name: name, size: stat.size });
    });
    names.sort(function (a, b) { return a.name < b.name ? -1 : a.name > b.name ? 1 : 0; });
    return names;
  },

  // A name the page may store a file under: one entry of the directory,
  // which the file chooser lists. Null for any other.
  storableName: function (name) {
    if (typeof name !== 'string' || name === '' || name.charAt(0) === '.') return null;
    if (/[\/\\\u0000]/.test(name) || new TextEncoder().encode(name).length > 255) return null;
    return name;
  },

  pathOf: function (name) { return MarbetaWeb.directory + '/' + name; },

  // Stores a file the page was given (picker or drop); the path, or null.
  storeFile: async function (name, bytes) {
    var storable = MarbetaWeb.storableName(name);
    if (storable === null) return null;
    var path = MarbetaWeb.pathOf(storable);
    FS.writeFile(path, bytes);
    try {
      await MarbetaWeb.sync(false);
    } catch (error) {
      console.error('marbeta: the browser refused to store ' + storable, error);
    }
    MarbetaWeb.filesChanged();
    return path;
  },

  removeFile: async function (name) {
    var storable = MarbetaWeb.storableName(name);
    if (storable === null) return;
    FS.unlink(MarbetaWeb.pathOf(storable));
    try { await MarbetaWeb.sync(false); } catch (error) { await MarbetaWeb.sync(true); }
    MarbetaWeb.filesChanged();
  },

  // After a save: stores it, or, when the browser refuses, puts back what
  // is stored (the file the save replaced) and fails the save.
  keepSaved: async function (path) {
    try {
      await MarbetaWeb.sync(false);
    } catch (error) {
      console.error('marbeta: the browser refused to store ' + path, error);
      try { await MarbetaWeb.sync(true); } catch (ignored) { }
      MarbetaWeb.filesChanged();
      return false;
    }
    MarbetaWeb.filesChanged();
    if (MarbetaWeb.onSaved) MarbetaWeb.onSaved(path);
    return true;
  },

  // The page may say how much room it gives the canvas (Module.screenSpace:
  // {width, height} in CSS pixels); else the canvas's box to the window's foot.
  fittingScale: function () {
    var space = Module['screenSpace'] ? Module['screenSpace']() : null;
    if (!space) {
      var box = MarbetaWeb.canvas.parentElement.getBoundingClientRect();
      space = { width: box.width, height: window.innerHeight - box.top - 8 };
    }
    return Math.max(1, Math.floor(Math.min(space.width / 640, space.height / 480)));
  },

  // Sizes the canvas for the scale and draws the whole picture on it.
  rescale: function () {
    var scale = MarbetaWeb.fixedScale > 0 ? MarbetaWeb.fixedScale : MarbetaWeb.fittingScale();
    var canvas = MarbetaWeb.canvas;
    if (scale === MarbetaWeb.scale && canvas.width === 640 * scale) return;
    MarbetaWeb.scale = scale;
    canvas.width = 640 * scale;
    canvas.height = 480 * scale;
    canvas.style.width = 640 * scale + 'px';
    canvas.style.height = 480 * scale + 'px';
    MarbetaWeb.context.imageSmoothingEnabled = false;
    MarbetaWeb.context.drawImage(MarbetaWeb.picture, 0, 0, 640 * scale, 480 * scale);
  },

  openScreen: function (scale) {
    var canvas = Module['canvas'];
    if (!canvas || !canvas.getContext) return false;
    MarbetaWeb.canvas = canvas;
    MarbetaWeb.context = canvas.getContext('2d', { alpha: false });
    MarbetaWeb.picture = document.createElement('canvas');
    MarbetaWeb.picture.width = 640;
    MarbetaWeb.picture.height = 480;
    MarbetaWeb.pictureContext = MarbetaWeb.picture.getContext('2d', { alpha: false });
    MarbetaWeb.fixedScale = scale;
    MarbetaWeb.scale = 0;
    MarbetaWeb.rescale();
    MarbetaWeb.listen();
    canvas.focus();
    return true;
  },

  closeScreen: function () {
    MarbetaWeb.listeners.forEach(function (entry) {
      entry[0].removeEventListener(entry[1], entry[2], entry[3]);
    });
    MarbetaWeb.listeners = [];
  },

  draw: function (rgba, x, y, width, height) {
    var image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4), 640, 480);
    MarbetaWeb.pictureContext.putImageData(image, 0, 0, x, y, width, height);
    var s = MarbetaWeb.scale;
    MarbetaWeb.context.drawImage(MarbetaWeb.picture, x, y, width, height,
                                 x * s, y * s, width * s, height * s);
  },

  push: function (event) {
    MarbetaWeb.queue.push(event);
    if (MarbetaWeb.wake) {
      var wake = MarbetaWeb.wake;
      MarbetaWeb.wake = null;
      wake();
    }
  },

  waitEvent: function () {
    if (MarbetaWeb.queue.length > 0) return Promise.resolve();
    return new Promise(function (resolve) { MarbetaWeb.wake = resolve; });
  },

  // Hands the next event to the editor: its type, numbers {x, y, notches,
  // flags} and two texts; 0 when there is none.
  takeEvent: function (numbers, first, second, size) {
    var event = MarbetaWeb.queue.shift();
    if (!event) return 0;
    HEAP32[(numbers >> 2) + 0] = event.x || 0;
    HEAP32[(numbers >> 2) + 1] = event.y || 0;
    HEAP32[(numbers >> 2) + 2] = event.notches || 0;
    HEAP32[(numbers >> 2) + 3] = event.flags || 0;
    stringToUTF8(event.first || '', first, size);
    stringToUTF8(event.second || '', second, size);
    return event.type;
  },

  on: function (target, type, handler, options) {
    target.addEventListener(type, handler, options);
    MarbetaWeb.listeners.push([target, type, handler, options]);
  },

  // The keys an element of the page's own takes (the file picker, the
  // list's buttons) while it has the focus.
  pageControlKey: function (event) {
    var tag = event.target && event.target.tagName;
    return (tag === 'INPUT' || tag === 'BUTTON' || tag === 'A') &&
           (event.key === 'Enter' || event.key === ' ' || event.key === 'Tab');
  },

  keyFlags: function (event) {
    var caps = event.getModifierState('CapsLock');
    MarbetaWeb.capsLock = caps;
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
           (event.getModifierState('AltGraph') ? 8 : 0) | (caps ? 16 : 0);
  },

  onKeyDown: function (event) {
    if (event.metaKey || MarbetaWeb.pageControlKey(event)) return;  // the system's, the page's
    MarbetaWeb.startAudio();
    if (event.altKey && event.key === 'Enter') {
      // A host key, as in the window: between the page and the whole screen.
      event.preventDefault();
      if (!event.repeat) MarbetaWeb.toggleFullscreen();
      return;
    }
    // A dead key is left to the browser, which composes the next key's character.
    if (event.key === 'Dead' || event.isComposing) return;
    event.preventDefault();
    MarbetaWeb.push({ type: 1, first: event.key, second: event.code,
                      flags: MarbetaWeb.keyFlags(event) });
  },

  onKeyUp: function (event) {
    if (event.getModifierState('CapsLock') !== MarbetaWeb.capsLock)
      MarbetaWeb.push({ type: 2, flags: MarbetaWeb.keyFlags(event) });
  },

  toggleFullscreen: function () {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (MarbetaWeb.canvas.requestFullscreen) MarbetaWeb.canvas.requestFullscreen();
  },

  // The picture's pixel under a page position, clamped into the picture.
  pixelAt: function (event) {
    var box = MarbetaWeb.canvas.getBoundingClientRect();
    var x = Math.floor((event.clientX - box.left) * 640 / box.width);
    var y = Math.floor((event.clientY - box.top) * 480 / box.height);
    var inside = x >= 0 && x < 640 && y >= 0 && y < 480;
    return { x: Math.min(639, Math.max(0, x)), y: Math.min(479, Math.max(0, y)), inside: inside };
  },

  onMouseDown: function (event) {
    MarbetaWeb.startAudio();
    if (event.button !== 0) return;
    var at = MarbetaWeb.pixelAt(event);
    if (!at.inside) return;
    event.preventDefault();
    MarbetaWeb.canvas.focus();
    MarbetaWeb.pressed = true;
    MarbetaWeb.push({ type: 3, x: at.x, y: at.y });
  },

  onMouseMove: function (event) {
    if (!MarbetaWeb.pressed || (event.buttons & 1) === 0) return;  // motion matters only to a drag
    var at = MarbetaWeb.pixelAt(event);
    MarbetaWeb.push({ type: 4, x: at.x, y: at.y });
  },

  onMouseUp: function (event) {
    if (event.button !== 0 || !MarbetaWeb.pressed) return;
    MarbetaWeb.pressed = false;
    var at = MarbetaWeb.pixelAt(event);
    MarbetaWeb.push({ type: 5, x: at.x, y: at.y });
  },

  // A mouse wheel's notch is one event of many pixels; a touchpad's scroll
  // comes in small steps, a notch every 100 pixels.
  onWheel: function (event) {
    event.preventDefault();
    var pixels = event.deltaMode === 1 ? event.deltaY * 33 : event.deltaMode === 2 ? event.deltaY * 100
                                                                               : event.deltaY;
    var notches = 0;
    if (Math.abs(pixels) >= 40) {
      notches = pixels > 0 ? -1 : 1;
      MarbetaWeb.wheelPixels = 0;
    } else {
      MarbetaWeb.wheelPixels += pixels;
      if (Math.abs(MarbetaWeb.wheelPixels) >= 100) {
        notches = MarbetaWeb.wheelPixels > 0 ? -1 : 1;
        MarbetaWeb.wheelPixels = 0;
      }
    }
    if (notches !== 0) MarbetaWeb.push({ type: 6, notches: notches });
  },

  // A file dropped on the canvas reaches the editor too, as on the window.
  dropOnCanvas: function (path) {
    MarbetaWeb.push({ type: 7, first: path });
  },

  listen: function () {
    var canvas = MarbetaWeb.canvas;
    MarbetaWeb.on(window, 'keydown', MarbetaWeb.onKeyDown, true);
    MarbetaWeb.on(window, 'keyup', MarbetaWeb.onKeyUp, true);
    MarbetaWeb.on(canvas, 'mousedown', MarbetaWeb.onMouseDown, false);
    MarbetaWeb.on(window, 'mousemove', MarbetaWeb.onMouseMove, false);
    MarbetaWeb.on(window, 'mouseup', MarbetaWeb.onMouseUp, false);
    MarbetaWeb.on(canvas, 'wheel', MarbetaWeb.onWheel, { passive: false });
    MarbetaWeb.on(canvas, 'contextmenu', function (event) { event.preventDefault(); }, false);
    MarbetaWeb.on(window, 'resize', MarbetaWeb.rescale, false);
  },

  // Browsers let a page sound only after a key or a click on it.
  startAudio: function () {
    if (MarbetaWeb.audio) {
      if (MarbetaWeb.audio.state === 'suspended') MarbetaWeb.audio.resume();
      return;
    }
    var Context = window.AudioContext || window.webkitAudioContext;
    if (Context) MarbetaWeb.audio = new Context();
  },

  // A square wave, a little quieter than full scale, as the window's.
  startTone: function (frequency, milliseconds) {
    var audio = MarbetaWeb.audio;
    if (!audio || audio.state !== 'running') return;  // silent: the wait alone
    var oscillator = audio.createOscillator();
    var gain = audio.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = frequency;
    gain.gain.value = 0.18;
    oscillator.connect(gain);
    gain.connect(audio.destination);
    var now = audio.currentTime;
    oscillator.start(now);
    oscillator.stop(now + milliseconds / 1000);
  },

  sleep: function (milliseconds) {
    return new Promise(function (resolve) { setTimeout(resolve, milliseconds); });
  },
};
