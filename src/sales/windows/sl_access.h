// The check every sales ledger window makes as it opens: a user without any access to the
// ledger is told so once and the window does not open.
#pragma once

namespace acc::frame {
class Session;
}

namespace acc::sales {
bool sl_may_open(frame::Session& s);
}  // namespace acc::sales
