#pragma once

#include "report/PreparedReport.h"

#include <QPageLayout>
#include <functional>

class QPrinter;

namespace report {

// Prints the pages from first to last (numbers from 1, brought within the report), each on
// paper of its own size without margins; pagePrinting hears each page's number first. With a
// paper chosen in a page setup, every page prints on that paper within its margins, made
// smaller when it does not fit.
void printReport(const PreparedReport& report, QPrinter& printer, int first, int last,
                 const std::function<void(int page)>& pagePrinting = {}, const QPageLayout* paper = nullptr);

} // namespace report
