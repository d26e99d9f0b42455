#pragma once

#include "report/PreparedReport.h"

#include <functional>

class QPrinter;

namespace report {

// Prints the pages from first to last (numbers from 1, brought within the report), each on
// paper of its own size without margins; pagePrinting hears each page's number first.
void printReport(const PreparedReport& report, QPrinter& printer, int first, int last,
                 const std::function<void(int page)>& pagePrinting = {});

} // namespace report
