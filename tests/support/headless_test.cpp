#include "headless_test.h"

namespace testing_support {

HeadlessTest::HeadlessTest() : scope_(machine_.pc()) {
  keys().OnExhausted([this] {
    ADD_FAILURE() << "the key script ran out while the program waits for a key; screen:\n"
                  << Screen();
  });
  // Every test starts from a known console state.
  console::SetBoxShadow(0);
  console::Color(7, 0);
}

HeadlessTest::~HeadlessTest() {
  console::SetBoxShadow(0);
  console::Color(7, 0);
}

}  // namespace testing_support
