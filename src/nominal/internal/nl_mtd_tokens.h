// The authorisation the Making Tax Digital service keeps for a company, as the nominal
// ledger settings see it: the re-authorise button asks the store to forget it, so the
// next submission asks HMRC again. The submission service lies outside this system; the
// store in use here says the service is not available.
#pragma once

#include <string>

namespace acc::nominal {

class MtdTokenStore {
public:
    virtual ~MtdTokenStore() = default;
    // Whether submissions (and so their authorisation) exist here at all.
    virtual bool available() const = 0;
    // Forgets the company's authorisation; true when there was one to forget.
    virtual bool forget(const std::string& company) = 0;
};

// No submission service here: nothing is kept, nothing to forget.
class NoMtdService : public MtdTokenStore {
public:
    bool available() const override { return false; }
    bool forget(const std::string&) override { return false; }
};

}  // namespace acc::nominal
