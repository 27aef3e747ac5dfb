// The texts of kalvix --list-tests and --list-faults: what a script line can
// name and what --fault takes.
#pragma once

#include <string>

namespace app {

// One line per test: index, script name, what kind of test it is, which chips run it.
std::string test_list_text();
// One line per fault form: form, example, what it does.
std::string fault_list_text();

}  // namespace app
