// Runs the operations of a scene ("add 0 2; points; plot; ...", as in
// scenes.txt) on a Page of the page's program, as the desktop floors' runner
// does; read by the page's test and by the web benchmark.
function runScene(p, ops) {
  for (const op of ops.split(';')) {
    const w = op.trim().split(/\s+/);
    switch (w[0]) {
      case 'add': p.addGraph(+w[1]); p.dialogShown(+w[1]); p.dialogOk(+w[1], w.slice(2)); break;
      case 'points': p.choosePoints(); break;
      case 'lines': p.chooseLines(); break;
      case 'plot': p.plotPoints(); break;
      case 'zoomin': p.zoomIn(); break;
      case 'zoomout': p.zoomOut(); break;
      case 'erase': p.eraseOldest(); break;
      case 'type': p.typeMaximum(w[1]); break;
      case 'pick': p.pickMaximum(w[1]); break;
      case 'press': p.press(+w[1], +w[2], +w[3]); break;
      case 'move': p.move(+w[1], +w[2], +w[3]); break;
    }
  }
}
// A page of its own that shows nothing and draws no text.
function quietPage(ratio) {
  const none = {render: () => ({width: 0, height: 0, originX: 0, originY: 0, alpha: []}), lineHeight: () => 12};
  const quiet = new Proxy({}, {get: () => () => {}});
  return new front.M.Page(653, 533, ratio, none, quiet);
}
