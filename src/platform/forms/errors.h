// Exceptions of the window runtime that are never handed to the error hook.
//
// The runtime catches what escapes event code and gives it to the session's error
// hook. Two kinds of failure must not be swallowed that way, because they are faults
// of the caller, not run-time errors of the window: a user action that no user could
// perform (clicking a disabled button, typing into a read-only box), and a scripted
// test meeting a dialog it did not expect. Both derive from PassThroughError, which
// the dispatcher always rethrows.
#pragma once

#include <stdexcept>
#include <string>

namespace acc::forms {

class PassThroughError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A user action that cannot happen: the control is disabled, hidden, read-only, behind
// a modal window, not found, or the argument does not exist (row, item, page).
class UserActionError : public PassThroughError {
public:
    using PassThroughError::PassThroughError;
};

// A scripted test met a message, dialog or modal window it had no answer for.
class ScriptFailure : public PassThroughError {
public:
    using PassThroughError::PassThroughError;
};

}  // namespace acc::forms
