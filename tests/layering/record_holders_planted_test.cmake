# Plants record-lock holders of their own (a struct that gives its lock back inline, a
# class whose release is defined outside it, a guard local to a function) and loops that
# wait for a record lock (by their condition, by retrying with a pause, a do-while) in a
# small source tree, beside code that locks records without holding or waiting (and the
# frame's holder and the database layer, which may), and checks that the record-holder
# check refuses exactly the planted ones:
#   cmake -DACC_SOURCE_DIR=<source folder> -DWORK_DIR=<scratch folder> -P record_holders_planted_test.cmake
set(root "${WORK_DIR}/record_holders_planted")
file(REMOVE_RECURSE "${root}")
file(WRITE "${root}/src/sales/planted_inline.cpp"
     "struct Held {\n    db::Cursor* cursor = nullptr;\n    ~Held() { release(); }\n"
     "    void release() {\n        if (cursor) cursor->unlock_record();\n    }\n};\n")
file(WRITE "${root}/src/stock/planted_split.h"
     "class ItemHold {\npublic:\n    explicit ItemHold(db::Cursor& c) : c_(c) {}\n    ~ItemHold() { release(); }\n"
     "    void release();\n};\n")
file(WRITE "${root}/src/stock/planted_split.cpp"
     "void ItemHold::release() {\n    if (taken_) c_.unlock_record();\n    taken_ = false;\n}\n")
file(WRITE "${root}/src/assets/planted_local.cpp"
     "Result<Decimal> charge(db::Cursor& ar) {\n    struct Unlock {\n        db::Cursor& ar;\n"
     "        ~Unlock() { ar.unlock_record(); }\n    };\n    if (!ar.lock_record()) return refused();\n"
     "    Unlock unlock{ar};\n    return Decimal(0);\n}\n")
file(WRITE "${root}/src/nominal/planted_condition.cpp"
     "void wait_for(db::Cursor& cur) {\n    while (!cur.lock_record()) std::this_thread::sleep_for(10ms);\n}\n")
file(WRITE "${root}/src/company/planted_retry.cpp"
     "bool take(db::Cursor& up) {\n    for (int i = 0; i < 10; ++i) {\n        if (up.lock_record()) return true;\n"
     "        c.host.breathe();\n    }\n    return false;\n}\n")
file(WRITE "${root}/src/frame/planted_do.cpp"
     "void hold(db::LockFile& lf) {\n    do {\n        usleep(1000);\n    } while (!lf.try_lock_record(\"nl_ac\", 3));\n}\n")
# Allowed: the frame's holder, the database layer, and code that locks without holding or
# waiting.
file(WRITE "${root}/src/frame/procs/record_holds.cpp"
     "HeldRecords::~HeldRecords() { release(); }\nvoid HeldRecords::release() {\n"
     "    for (auto& [t, r] : held_) lf.unlock_record(t, r);\n}\n")
file(WRITE "${root}/src/platform/db/planted_cursor.cpp"
     "bool Cursor::lock_record_wait() {\n    while (!lock_record()) std::this_thread::sleep_for(poll);\n    return true;\n}\n")
file(WRITE "${root}/src/nominal/planted_clean.cpp"
     "class Scope {\npublic:\n    ~Scope() { end(); }\n    void end() { db_.rollback(); }\n};\n"
     "class HeldRecords : public frame::HeldRecords {\npublic:\n    bool once(int64_t r) { return lock(\"ac_dr\", r, frame::LockWait::once); }\n};\n"
     "int mark(db::Cursor& cd, const std::vector<int64_t>& recs) {\n    int n = 0;\n"
     "    for (int64_t r : recs) {\n        if (!cd.go(r) || !cd.lock_record()) continue;\n        cd.replace(\"cd_mark\", Value(\"Y\"));\n"
     "        cd.unlock_record();\n        ++n;\n    }\n    while (more()) std::this_thread::sleep_for(1ms);\n    return n;\n}\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -DACC_SOURCE_DIR=${root} -P "${ACC_SOURCE_DIR}/cmake/record_holders.cmake"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the record-holder check passed a tree with planted holders and waits")
endif()
foreach(expected
    "src/sales/planted_inline.cpp: a record-lock holder class of its own: Held"
    "src/stock/planted_split.cpp: a record-lock holder class of its own: ItemHold"
    "src/assets/planted_local.cpp: a record-lock holder class of its own: Unlock"
    "src/nominal/planted_condition.cpp: a loop waiting for a record lock"
    "src/company/planted_retry.cpp: a loop waiting for a record lock"
    "src/frame/planted_do.cpp: a loop waiting for a record lock")
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the record-holder check did not name \"${expected}\":\n${err}")
  endif()
endforeach()
foreach(allowed planted_clean record_holds planted_cursor)
  string(FIND "${err}" "${allowed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the record-holder check refused code it allows (${allowed}):\n${err}")
  endif()
endforeach()
message(STATUS "every planted record-lock holder and wait was refused")
