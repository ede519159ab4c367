// The page around the editor: it starts the program (marbeta.js) with the
// options the address asks for (?font=NAME as --font, ?scale=N as --scale),
// keeps the list of stored files beside the canvas, takes fonts in through
// the file picker and drops, offers every saved file as a download, and
// says when the program has ended. All of it runs on the page's own events.
'use strict';

var Module = {
  canvas: null,
  arguments: [],
  preRun: [],
  print: function (text) { console.log(text); },
  printErr: function (text) { console.error(text); },
  onExit: function () { document.getElementById('ended').hidden = false; },
  onAbort: function () { document.getElementById('ended').hidden = false; },
  // The canvas's room: the window's width beside the file list, its height
  // between the title and the line on the keys.
  screenSpace: function () {
    var main = document.querySelector('main');
    var aside = document.querySelector('aside').getBoundingClientRect();
    var keys = document.getElementById('keys-line').getBoundingClientRect();
    var top = main.getBoundingClientRect().top;
    return { width: document.documentElement.clientWidth - aside.width - 28,
             height: window.innerHeight - top - keys.height - 24 };
  },
};

(function () {
  var lastDownload = null;

  function argumentsOf(search) {
    var query = new URLSearchParams(search);
    var list = [];
    var scale = query.get('scale');
    if (scale !== null && /^[0-9]{1,2}$/.test(scale)) list.push('--scale', scale);
    var font = query.get('font');
    if (font !== null && font !== '') list.push('--font', font);
    return list;
  }

  function download(path) {
    var name = path.substring(path.lastIndexOf('/') + 1);
    var blob = new Blob([FS.readFile(path)], { type: 'application/octet-stream' });
    if (lastDownload) URL.revokeObjectURL(lastDownload);
    lastDownload = URL.createObjectURL(blob);
    var link = document.createElement('a');
    link.href = lastDownload;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
  }

  function button(text, action) {
    var element = document.createElement('button');
    element.type = 'button';
    element.textContent = text;
    element.addEventListener('click', function () {
      action();
      Module.canvas.focus();
    });
    return element;
  }

  function showFiles() {
    var list = document.getElementById('files');
    list.textContent = '';
    MarbetaWeb.storedFiles().forEach(function (file) {
      var item = document.createElement('li');
      item.dataset.name = file.name;
      item.appendChild(document.createTextNode(file.name + ' (' + file.size + ' B)'));
      item.appendChild(button('Descargar', function () { download(MarbetaWeb.pathOf(file.name)); }));
      item.appendChild(button('Borrar', function () { MarbetaWeb.removeFile(file.name); }));
      list.appendChild(item);
    });
  }

  // Stores the files given; those dropped on the canvas reach the editor too.
  async function store(files, toEditor) {
    for (var i = 0; i < files.length; ++i) {
      var bytes = new Uint8Array(await files[i].arrayBuffer());
      var path = await MarbetaWeb.storeFile(files[i].name, bytes);
      if (path !== null && toEditor) MarbetaWeb.dropOnCanvas(path);
    }
  }

  function start() {
    Module.canvas = document.getElementById('screen');
    Module.arguments = argumentsOf(window.location.search);
    // MarbetaWeb comes with marbeta.js, before the program runs.
    Module.preRun.push(function () {
      MarbetaWeb.onFilesChanged = showFiles;
      MarbetaWeb.onSaved = download;
      MarbetaWeb.mountFiles();
    });

    var picker = document.getElementById('file-picker');
    picker.addEventListener('change', function () {
      store(Array.from(picker.files), false).then(function () {
        picker.value = '';
        Module.canvas.focus();
      });
    });
    document.addEventListener('dragover', function (event) { event.preventDefault(); });
    document.addEventListener('drop', function (event) {
      event.preventDefault();
      if (!event.dataTransfer || event.dataTransfer.files.length === 0) return;
      store(Array.from(event.dataTransfer.files), event.target === Module.canvas);
    });
    // The program's end (exit) unwinds from inside the page's event that
    // resumed it: that is the end, not a fault.
    window.addEventListener('unhandledrejection', function (event) {
      if (event.reason && event.reason.name === 'ExitStatus') event.preventDefault();
    });
    window.addEventListener('error', function (event) {
      if (event.error && event.error.name === 'ExitStatus') event.preventDefault();
    });
    document.getElementById('restart').addEventListener('click', function () {
      window.location.reload();
    });

    var program = document.createElement('script');
    program.src = 'marbeta.js';
    document.body.appendChild(program);
  }

  start();
})();
