/*
 * Turns the argument list into one CommandLine value: a start with its scale, or an exit with its
 * text and status. Nothing is printed here; that is left to the caller. Arguments are read left to
 * right, and the first help, version or refused argument settles the result, while a later --scale
 * replaces an earlier one.
 */
#include "app/CommandLine.h"

#include "toolkit/Scale.h"

namespace zu {
namespace {

constexpr const char* kUsage =
    "使い方: zuhyoro [--scale F]\n"
    "ズヒョロ：中学校で学ぶ関数のグラフを描きます。\n"
    "Ctrl+C でグラフを画像としてコピー、Ctrl+S で PNG ファイルとして保存、\n"
    "「印刷」で名前を入れて印刷します。\n"
    "\n"
    "オプション:\n"
    "  --scale F      全体を F 倍の大きさで表示します（1 から 3 まで、0.25 きざみ）。\n"
    "                 画面に収まらないときは、収まるいちばん大きな倍率にします。\n"
    "  -h, --help     この説明を表示します。\n"
    "  -v, --version  バージョンを表示します。\n";

CommandLine Refuse(const std::string& why) {
    CommandLine c;
    c.then = CommandLine::Then::Exit;
    c.status = 2;
    c.err = "zuhyoro: " + why + "\n\n" + kUsage;
    return c;
}

CommandLine Answer(const std::string& text) {
    CommandLine c;
    c.then = CommandLine::Then::Exit;
    c.out = text;
    return c;
}

constexpr const char* kScaleValues = "1、1.25、1.5 … 3 のどれかです";

}  // namespace

std::string Usage() { return kUsage; }

CommandLine ReadCommandLine(const std::vector<std::string>& arguments, const std::string& version) {
    CommandLine start;
    // Element 0 is the program's name.
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "-h" || a == "--help") return Answer(kUsage);
        if (a == "-v" || a == "--version") return Answer("zuhyoro " + version + "\n");
        std::string value;
        if (a == "--scale") {
            if (i + 1 == arguments.size()) return Refuse(std::string("--scale のあとに倍率を書いてください（") + kScaleValues + "）。");
            // The increment consumes the value, so in `--scale -h` the -h goes to ParseScale and
            // is not read as an option.
            value = arguments[++i];
        } else if (a.rfind("--scale=", 0) == 0) {
            // 8 is the length of `--scale=`, so `--scale=1.5` leaves 1.5.
            value = a.substr(8);
        } else if (!a.empty() && a[0] == '-') {
            return Refuse("オプション「" + a + "」はありません。");
        } else {
            return Refuse("「" + a + "」は受け付けません。オプションのほかに引数はとりません。");
        }
        const std::optional<double> scale = ParseScale(value);
        if (!scale) return Refuse("--scale に「" + value + "」は使えません。倍率は " + kScaleValues + "。");
        start.scale = *scale;
        start.scaleAsked = true;
    }
    return start;
}

}  // namespace zu
