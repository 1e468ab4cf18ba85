// The program: the Qt front end around one user session. Start-up runs its steps
// (folders, regional formats, the start parameter, the login window); the event loop
// runs until the frame ends it; the close-down bookkeeping follows an orderly exit.
//
//   velmorant                 normal start
//   velmorant reindex         re-index every company and end (also reindex=systemfiles,
//                             reindex=CODE); runs without a display and never waits for an
//                             answer: a refusal or a stop ends it with exit status 1
#include <QApplication>
#include <QMdiArea>
#include <QTimer>

#include <cstdlib>
#include <string>

#include "company/windows/company_details.h"
#include "company/create_ledgers.h"
#include "data/tables.h"
#include "frame/layout/layout_output.h"
#include "frame/menu/main_menu.h"
#include "frame/menu/not_in_system.h"
#include "frame/procs/screen_images.h"
#include "frame/procs/diary.h"
#include "frame/report/report_devices.h"
#include "frame/session.h"
#include "frame/startup/main_window_state.h"
#include "frame/startup/reindex_mode.h"
#include "frame/startup/startup.h"
#include "frame/startup/unattended_ui.h"
#include "frame/window/frame_windows.h"
#include "maintenance/windows/maintenance_windows.h"
#include "nominal/windows/nl_windows.h"
#include "stock/windows/sc_windows.h"
#include "office/windows/find_transaction.h"
#include "assets/windows/asset_windows.h"
#include "platform/forms/registry.h"
#include "platform/qt/main_window.h"
#include "platform/qt/qt_output.h"
#include "platform/qt/qt_ui.h"
#include "platform/qt/renderer.h"
#include "platform/qt/screen_grabber.h"
#include "purchase/pl_turnover.h"
#include "purchase/pl_delete.h"
#include "purchase/pl_item_repoint.h"
#include "purchase/windows/pl_windows.h"
#include "counter/windows/gw_part_sales_counter.h"
#include "sales/sl_turnover.h"
#include "sales/sl_item_repoint.h"
#include "sales/windows/month_lists.h"
#include "sales/windows/sl_analysis_window.h"
#include "sales/windows/setup_sl_settings.h"
#include "ui/layout_designer/layout_document.h"
#include "ui/register.h"
#include "sales/windows/graph_windows.h"
#include "sales/windows/sl_windows.h"
#include "tax/windows/tax_windows.h"

namespace {
// The frame's form and screen images taken by the Qt grabber; the window in front is the
// front-most window of the session as the renderer shows it.
class ScreenImages : public acc::frame::ScreenGrabber {
public:
    ScreenImages(acc::frame::Session& s, acc::qt::FormRenderer& r) {
        qt_.front_window = [&s, &r]() -> QWidget* {
            for (acc::forms::Form* f : s.stack())
                if (QWidget* w = r.window_of(*f)) return w;
            return nullptr;
        };
    }
    bool grab_to_file(const std::string& file, bool form) override { return qt_.grab_to_file(file, form); }
    bool grab_to_printer(bool form) override { return qt_.grab_to_printer(form); }

private:
    acc::qt::QtScreenGrabber qt_;
};
}  // namespace

int main(int argc, char** argv) {
    std::string parameter = argc > 1 ? argv[1] : "";
    std::string reindex;
    bool batch = acc::frame::choose_start_mode(parameter, reindex) == acc::frame::StartMode::Reindex;
    // The re-index mode shows no window: it runs where no display is available too.
    if (batch && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qapp(argc, argv);

    acc::data::declare_all_tables();
    acc::forms::Registry registry;
    acc::frame::register_frame_windows(registry);
    acc::ui::register_ui_windows(registry);
    acc::ui::graphs::register_graph_windows(registry);
    acc::sales::register_sales_windows(registry);
    acc::purchase::register_purchase_windows(registry);
    acc::counter::register_counter_windows(registry);
    acc::ui::layout::register_layout_designer_windows(registry);
    acc::company::register_company_windows(registry);
    acc::nominal::register_nominal_windows(registry);
    acc::tax::register_tax_windows(registry);
    acc::office::register_office_windows(registry);
    acc::assets::register_asset_windows(registry);
    acc::ui::register_month_list_windows(registry);
    acc::sales::register_sales_analysis_windows(registry);
    acc::stock::register_stock_windows(registry);
    acc::maintenance::register_maintenance_windows(registry);
    acc::sales::register_sl_settings_windows(registry);
    acc::frame::layout::register_layout_windows(registry);
    acc::sales::register_item_repoints();
    acc::purchase::register_item_repoints();

    // Nobody watches a re-index run: whatever would ask the user ends it instead.
    acc::qt::QtUiServices ui;
    acc::frame::UnattendedUi unattended;
    acc::frame::Session session(batch ? static_cast<acc::forms::UiServices&>(unattended) : ui, registry);
    acc::qt::MainWindow main_window;
    int code = 0;
    {
        acc::qt::FormRenderer renderer(session, main_window.mdi_area(), &main_window);
        ui.attach(&renderer, main_window.mdi_area());
        session.program.quit = [&] { qapp.quit(); };
        main_window.on_close = [&] {
            // The main window's close box asks the frame to close down in order.
            session.release_all();
            qapp.quit();
            return true;
        };
        acc::frame::plug_output_devices(session, acc::qt::paged_devices());
        acc::frame::layout::plug_layout_devices(session, {acc::qt::write_drawn_pdf, acc::qt::print_drawn});
        session.program.screen_grabber = std::make_shared<ScreenImages>(session, renderer);
        acc::frame::install_diary_events(session);
        session.program.sl_recalculate_ytd = [](const acc::frame::Book& b) { acc::sales::sl_recalculate_ytd(b); };
        session.program.pl_recalculate_ytd = [](const acc::frame::Book& b) { acc::purchase::pl_recalculate_ytd(b); };
        session.program.pl_delete_transaction = acc::purchase::pl_delete_for_window;
        session.program.region_known = [](const std::string& c) { return acc::company::find_region(c) != nullptr; };
        session.program.region_date_order = [](const std::string& c) -> std::optional<acc::DateOrder> {
            return acc::company::region_date_order(c);
        };
        // The main window shows the program's caption, the company, the user and the working date.
        auto show_session = [&] {
            const acc::frame::MainWindowState st = acc::frame::main_window_state(session);
            QStringList sections;
            for (const auto& text : st.status) sections << QString::fromStdString(text);
            main_window.show_state(QString::fromStdString(st.title), sections);
        };
        // Start-up changes the caption, and a window may change the working date.
        QTimer follow_session;
        QObject::connect(&follow_session, &QTimer::timeout, &main_window, show_session);
        follow_session.start(1000);
        acc::frame::install_main_menu(session);
        acc::frame::install_not_in_system(session);  // every window of the program is registered above
        auto build_menu = session.program.menu_trad;
        session.program.menu_trad = [&, build_menu] {
            if (build_menu) build_menu();
            if (session.program.menubar) main_window.set_menu(*session.program.menubar, session);
            show_session();
        };
        session.program.menu_changed = [&] {
            if (session.program.menubar) main_window.set_menu(*session.program.menubar, session);
            show_session();
        };
        if (!batch) {
            show_session();
            main_window.resize(1024, 720);
            main_window.show();
        }
        switch (acc::frame::start(session, parameter)) {
        case acc::frame::StartResult::RunEventLoop:
            code = qapp.exec();
            acc::frame::shut_down(session);
            break;
        case acc::frame::StartResult::ShutDown:
            acc::frame::shut_down(session);
            break;
        case acc::frame::StartResult::Quit:
            break;
        case acc::frame::StartResult::Failed:
            code = 1;
            break;
        }
        session.release_all();
        ui.attach(nullptr, nullptr);
    }
    return code;
}
