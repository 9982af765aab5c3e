#pragma once
// The program's own texts.

namespace zu::text {

inline constexpr const char* kCaption = "ズヒョロ(x.Korabu)";
inline constexpr const char* kPointButton = "点を打つ";
inline constexpr const char* kWait = "待って";

// The ten-graph warning; "\r" breaks the line.
inline constexpr const char* kTenGraphs =
    "これ以上グラフはかけません。\r「グラフ消去」ボタンをクリックしてください！";
inline constexpr const char* kTenGraphsTitle = "お願い";

// A coefficient the dialog cannot take as the box shows it; the box's
// letter comes first.
inline constexpr const char* kUnusableAfterLetter = " に入れた数は使えません。\r";
inline constexpr const char* kDividedByZero = "0 で割ることはできません。";
inline constexpr const char* kTooLarge = "大きすぎます。絶対値が 3.4E+38 までの数にしてください。";
inline constexpr const char* kTooSmall = "0 に近すぎます。0 にするときは 0 と入れてください。";

inline constexpr const char* kNamePrompt = "名前を入力してください。";
inline constexpr const char* kNameTitle = "印刷";
inline constexpr const char* kNamePrefix = "名前：";

inline constexpr const char* kPrintFailed = "印刷できませんでした。";
inline constexpr const char* kSaveFailed = "保存できませんでした。";
inline constexpr const char* kPrintFailedTitle = "印刷エラー";
inline constexpr const char* kSaveFailedTitle = "保存エラー";
// Without a printer the page goes into a PDF file; the pupil is told first.
inline constexpr const char* kNoPrinter = "プリンターが見つかりません。\rページを PDF ファイルとして保存します。";
inline constexpr const char* kNoAnswer =
    "印刷システムから応答がありません。\rページを PDF ファイルとして保存します。";
// A stopped printer would keep the page without a word; its name goes between.
inline constexpr const char* kPausedBefore = "プリンター ";
inline constexpr const char* kPausedAfter = " は一時停止しています。\rページを PDF ファイルとして保存します。";
// A print given up for want of an answer that the system printed after all.
inline constexpr const char* kPrintedLate = "印刷システムから遅れて応答があり、ページは印刷されました。";

// 印刷's tooltip names the other two ways out; a copy is confirmed.
inline constexpr const char* kPrintTip =
    "名前を入れて印刷します。\rCtrl+C：グラフを画像としてコピー\rCtrl+S：グラフを画像（PNG）として保存";
// The desktop's way to 共有, after those (a browser keeps Ctrl+L for its address bar).
inline constexpr const char* kShareTip = "Ctrl+L：共有（同じグラフを開くリンクと QR コード）";
inline constexpr const char* kCopied = "グラフを画像としてコピーしました。";
// Where a copy can fail (a browser that refuses the clipboard).
inline constexpr const char* kCopyFailed = "コピーできませんでした。";
inline constexpr const char* kCopyFailedTitle = "コピーエラー";

// The legend's pieces.
inline constexpr const char* kLegendY = "ｙ＝";
inline constexpr const char* kChi = "χ";
inline constexpr const char* kOverChi = "／χ";
inline constexpr const char* kNotShown = "表示不可";
// The drawing surface's name for a screen reader.
inline constexpr const char* kPlaneName = "座標平面";
// "ｙ＝" as a screen reader should say it, and as the table writes it.
inline constexpr const char* kSpokenY = "y =";
inline constexpr const char* kWrittenY = "y =";

// What a screen reader is told an operation did.
inline constexpr const char* kSaidAdded = "グラフをかきました。";
inline constexpr const char* kSaidPass = "点を打ちました。";
inline constexpr const char* kSaidErased = "いちばん古いグラフを消しました。";
inline constexpr const char* kSaidNothingErased = "消すグラフはありません。";
inline constexpr const char* kSaidMaximum = "最大値 ";
inline constexpr const char* kSaidPrinted = "印刷しました。";
inline constexpr const char* kSaidSaved = "保存しました。";
inline constexpr const char* kSaidRedrawn = "描き直しました。";
// Where nobody can tell whether the page came out (a browser's print dialog).
inline constexpr const char* kSaidPrintDialogClosed = "印刷の画面を閉じました。";

// The maximum's list, and the entry picked at start-up ("13").
inline constexpr const char* kMaximumEntries[] = {"1", "3", "5", "8", "10", "13", "15", "20", "30", "40", "50"};
inline constexpr int kStartEntry = 5;

// The table of values: its window, the x column's heading, a value that
// does not exist, a copy confirmed.
inline constexpr const char* kTableTitle = "表";
inline constexpr const char* kTableX = "ｘ";
inline constexpr const char* kUndefined = "定義されない";
inline constexpr const char* kTableCopied = "表をコピーしました。";
// Two rows picked: the rate of change between them.
inline constexpr const char* kPickHelp = "行を 2 つ選ぶと、その間の変化の割合を表示します。";
inline constexpr const char* kPickedBefore = "x が ";
inline constexpr const char* kPickedAfter = " の行を選びました。もう 1 つ行を選んでください。";
inline constexpr const char* kChangeUndefined = "y の増加量も変化の割合も定義されない";
inline constexpr const char* kSaidPickHelp = "変化の割合。";
// 交点: where each pair of graphs cross.
inline constexpr const char* kCrossingsButton = "交点";
inline constexpr const char* kSame = "重なる";
inline constexpr const char* kNoCrossing = "交わらない（この範囲）";
inline constexpr const char* kCrossingsNeedTwo = "交点はグラフが 2 本以上あるときに表示します。";
inline constexpr const char* kSaidCrossings = "交点。";
inline constexpr const char* kSaidCrossingsHidden = "交点を隠しました。";

// Tracing a graph with the keys on the plane, and hearing it.
inline constexpr const char* kTraceUndefined = " では定義されない";
inline constexpr const char* kTraceOutside = "（平面の外）";
inline constexpr const char* kTraceSpokenOutside = "、平面の外";
inline constexpr const char* kSaidNoGraph = "グラフがありません。";
inline constexpr const char* kSaidNoneAbove = "上にグラフはありません。";
inline constexpr const char* kSaidNoneBelow = "下にグラフはありません。";
inline constexpr const char* kSaidTraceEnded = "なぞるのをやめました。";
inline constexpr const char* kSaidSound = "音で聞きます。";
inline constexpr const char* kSaidSoundStopped = "音を止めました。";
inline constexpr const char* kSoundFailed = "音を出せませんでした。";
inline constexpr const char* kSoundButton = "音で聞く";
inline constexpr const char* kTracePlaneHelp = "← → でグラフをなぞり、H で音で聞けます。";
inline constexpr const char* kTraceHelp =
    "座標平面で ← → を押すとグラフをなぞり（Shift で細かく）、↑ ↓ でほかのグラフへ、H で音で聞けます。";

// 共有: the run in a link and a QR code, and a link opened.
inline constexpr const char* kShareButton = "共有";
inline constexpr const char* kShareTitle = "共有";
inline constexpr const char* kShareHelp = "このリンクか QR コードで、同じグラフを開けます。";
inline constexpr const char* kLinkCopied = "リンクをコピーしました。";
inline constexpr const char* kSaidShared = "リンクを作り、コピーしました。";
inline constexpr const char* kSaidOpenedBefore = "リンクのグラフを開きました。グラフ ";
inline constexpr const char* kLinkTitle = "リンクを開けません";
inline constexpr const char* kLinkTooLong = "リンクが長すぎます。";
inline constexpr const char* kLinkDamaged = "リンクが壊れています（途中で切れたか、書き換えられています）。";
inline constexpr const char* kLinkNotOurs = "ズヒョロのリンクではありません。";
inline constexpr const char* kLinkNewer = "このリンクは新しい版のズヒョロで作られているため、開けません。";
inline constexpr const char* kLinkMaximum = "リンクの最大値が 1 から 50 の範囲にありません。";
inline constexpr const char* kLinkNoCode = "リンクが長すぎて QR コードにできません。";

// A file name for the pupil's pictures and pages, before the name.
inline constexpr const char* kFileStem = "グラフ";

}  // namespace zu::text
