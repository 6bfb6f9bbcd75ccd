#pragma once
// The checkout's services as the tests of this executable find them: the other subsystems' windows and
// documents doing nothing, the receipt printer printing nothing (as the program has them without those
// subsystems). A test that watches a service installs its own and calls this again at its end.

namespace postest {

void instalarServicosPdv();

} // namespace postest
