// ChoiceBox: a question with two or three answers, asked with the scroll-bar menu.
#include "console/basic_console.h"
#include "console/flexmenu.h"
#include "console/tlibrary.h"
#include "console/toolkit.h"

namespace console {
namespace {

constexpr int kAnswerWidth = 53;
constexpr int kMenuTop = 10, kMenuLeft = 10;

}  // namespace

int ChoiceBox(std::string_view question, std::string& answer1, std::string& answer2,
              std::string& answer3) {
  const Profile& profile = CurrentProfile();
  ScreenBuffer saved;
  SaveScreen(saved);
  if (profile.yes_no_when_first_answer_empty && answer1.empty()) {
    answer1 = "YES";
    answer2 = "NO";
  }
  FitText(answer1, kAnswerWidth);
  FitText(answer2, kAnswerWidth);
  FitText(answer3, kAnswerWidth);
  const bool three = !answer3.empty();
  Table<std::string> answers{answer1, answer2};
  if (three) answers.Append(answer3);

  // A red box under the menu; the menu covers it exactly and leaves only its shadow showing.
  SetBoxShadow(1);
  DrawBox(12, 11, three ? 13 : 12, 69, 0, 0, kBoxDouble, MakeAttribute(4, 4), "");
  SetBoxShadow(0);

  Table<int> unused_tags(10, 0);
  int top = kMenuTop, key = 0;
  int result = ScrollBarMenu(answers, top, kMenuLeft, profile.choice_normal_attr,
                             MakeAttribute(0, 7), std::string(question), unused_tags, key);
  if (result == 0) result = 2;  // Esc
  Color(7, 0);
  RestoreScreen(saved);
  return result;
}

int ChoiceBox(std::string_view question, std::string& answer1, std::string& answer2) {
  std::string none;
  return ChoiceBox(question, answer1, answer2, none);
}

int ChoiceBox(std::string_view question, std::string_view answer1, std::string_view answer2,
              std::string_view answer3) {
  std::string a1(answer1), a2(answer2), a3(answer3);
  return ChoiceBox(question, a1, a2, a3);
}

}  // namespace console
