// A KWin script: one line on KWin's log for every window it shows and every change of its frame,
// with the title, the frame and the content as KWin places them on the screen. KWin 5 calls a
// window a client, KWin 6 a window.
/* global workspace, print */

function rechteck(r) {
    return [r.x, r.y, r.width, r.height];
}

function bericht(fenster) {
    print("quiz-fenster " + JSON.stringify({
        titel: fenster.caption,
        rahmen: rechteck(fenster.frameGeometry),
        inhalt: rechteck(fenster.bufferGeometry),
    }));
}

function dazu(fenster) {
    bericht(fenster);
    fenster.frameGeometryChanged.connect(function () { bericht(fenster); });
}

(workspace.windowAdded || workspace.clientAdded).connect(dazu);
