// The output devices other areas may call: files (text, HTML, CSV), spreadsheets (writing
// .xlsx, converting a workbook's first sheet to CSV), e-mail and the online-service
// exchange, and the shape of the paged devices (PDF, printers) that the Qt front end
// provides. Everything works on TextDocument / Sheet and paths; no Qt here.
#pragma once

#include "platform/output/document.h"
#include "platform/output/files.h"
#include "platform/output/mail.h"
#include "platform/output/online_service.h"
#include "platform/output/paged.h"
#include "platform/output/printer.h"
#include "platform/output/result.h"
#include "platform/output/spreadsheet_csv.h"
#include "platform/output/xlsx.h"
