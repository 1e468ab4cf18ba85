// The small windows the parts counter opens: the customer's open workshop jobs
// (`gw_work_list_customer_jobs`, modal, opened with the customer's internal code, hands
// back the job code chosen or "") and the till drawer (`app_till_open`, which opens the
// cash drawer through this workstation's till port and says so).
#pragma once

#include <string>
#include <vector>

#include "counter/gw_proc.h"
#include "frame/window/window.h"

namespace acc::counter {

class gw_work_list_customer_jobs : public frame::Window {
public:
    gw_work_list_customer_jobs();
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    void choose();
    std::vector<JobRow> jobs_;
    forms::Label& heading_;
    forms::ListBox& list_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
};

class app_till_open : public frame::Window {
public:
    app_till_open();
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    forms::Label& message_;
    forms::Button& cmd_ok_;
};

}  // namespace acc::counter
