/*
 * Turns the arguments into one CommandLine: a start with its scale, link and page address, or an
 * exit with text and a status. ReadCommandLine walks them once, left to right; help, version or
 * the first unusable argument ends the walk through Answer or Refuse, dropping what was gathered
 * so far. Nothing is printed here: main writes out and err and returns the status.
 */
#include "app/CommandLine.h"

#include "toolkit/Scale.h"

namespace zu {
namespace {

constexpr const char* kUsage =
    "使い方: zuhyoro [--scale F] [--page-address URL] [リンク]\n"
    "ズヒョロ：中学校で学ぶ関数のグラフを描きます。\n"
    "Ctrl+C でグラフを画像としてコピー、Ctrl+S で PNG ファイルとして保存、\n"
    "「印刷」で名前を入れて印刷します。\n"
    "\n"
    "オプション:\n"
    "  --scale F      全体を F 倍の大きさで表示します（1 から 3 まで、0.25 きざみ）。\n"
    "                 画面に収まらないときは、収まるいちばん大きな倍率にします。\n"
    "  --page-address URL\n"
    "                 「共有」のリンクを、この URL の Web ページで開くリンクにします\n"
    "                 （環境変数 ZUHYORO_PAGE_ADDRESS でも指定できます）。\n"
    "  リンク         「共有」で作ったリンクを開き、そのグラフを描きます。\n"
    "  -h, --help     この説明を表示します。\n"
    "  -v, --version  バージョンを表示します。\n";

CommandLine Refuse(const std::string& why) {
    CommandLine c;
    c.then = CommandLine::Then::Exit;
    c.status = 2;
    c.err = "zuhyoro: " + why + "\n\n" + kUsage;
    return c;
}

// Leaves status at its default 0, so main ends with success.
CommandLine Answer(const std::string& text) {
    CommandLine c;
    c.then = CommandLine::Then::Exit;
    c.out = text;
    return c;
}

// Has no closing 。 because one refusal puts it in brackets and the other ends a sentence with it.
constexpr const char* kScaleValues = "1、1.25、1.5 … 3 のどれかです";

}  // namespace

std::string Usage() { return kUsage; }

namespace {

// An address a link can stand after: a web page's, or a file's.
bool PageAddress(const std::string& a) {
    for (const char* scheme : {"https://", "http://", "file://"})
        if (a.rfind(scheme, 0) == 0 && a.size() > std::string(scheme).size()) return true;
    return false;
}

}  // namespace

CommandLine ReadCommandLine(const std::vector<std::string>& arguments, const std::string& version,
                            const std::string& pageAddress) {
    CommandLine start;
    if (!pageAddress.empty() && !PageAddress(pageAddress))
        return Refuse("ZUHYORO_PAGE_ADDRESS の「" + pageAddress + "」は Web ページのアドレスではありません（https:// などで始めてください）。");
    start.pageAddress = pageAddress;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "-h" || a == "--help") return Answer(kUsage);
        if (a == "-v" || a == "--version") return Answer("zuhyoro " + version + "\n");
        if (a == "--page-address" || a.rfind("--page-address=", 0) == 0) {
            std::string address;
            if (a == "--page-address") {
                if (i + 1 == arguments.size()) return Refuse("--page-address のあとに Web ページのアドレスを書いてください。");
                // Stepping i keeps the loop from reading the value again as an argument. Whatever
                // follows is taken, so "--page-address --help" is refused as an address.
                address = arguments[++i];
            } else {
                address = a.substr(15);
            }
            if (!PageAddress(address))
                return Refuse("--page-address の「" + address + "」は Web ページのアドレスではありません（https:// などで始めてください）。");
            start.pageAddress = address;
            continue;
        }
        std::string value;
        if (a == "--scale") {
            if (i + 1 == arguments.size()) return Refuse(std::string("--scale のあとに倍率を書いてください（") + kScaleValues + "）。");
            value = arguments[++i];
        } else if (a.rfind("--scale=", 0) == 0) {
            // 8 is the length of "--scale=": "--scale=1.5" leaves "1.5".
            value = a.substr(8);
        } else if (!a.empty() && a[0] == '-') {
            return Refuse("オプション「" + a + "」はありません。");
        } else if (start.link.empty() && a.find('#') != std::string::npos) {
            // A link: whether it holds a run is told in the window, as a link opened there is.
            start.link = a;
            continue;
        } else if (!start.link.empty()) {
            // After a link, a further word without a leading '-' ends here, with or without a '#'.
            return Refuse("リンクは 1 つだけ開けます。");
        } else {
            return Refuse("「" + a + "」は受け付けません。開けるのは「共有」で作ったリンクだけです。");
        }
        // Only the two --scale forms get this far; the other branches have continued or returned.
        const std::optional<double> scale = ParseScale(value);
        if (!scale) return Refuse("--scale に「" + value + "」は使えません。倍率は " + kScaleValues + "。");
        start.scale = *scale;
        // Tells "--scale 1" from no --scale at all: main looks at QT_SCALE_FACTOR's own value only
        // when this is false or that variable is set.
        start.scaleAsked = true;
    }
    return start;
}

}  // namespace zu
