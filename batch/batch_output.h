#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>

namespace punchcheck {

// One checked column as the batch reports it, in the window's number texts.
struct CheckedColumn {
    std::string id;
    int caseNumber;  // 1..11, as the window shows it
    std::string P, A, K, Qnet, V, Vc;
    bool ok;
};

struct BatchSummary {
    std::size_t columns = 0;   // rows read, rejected ones included
    std::size_t ok = 0;
    std::size_t notOk = 0;
    std::size_t rejected = 0;  // rows that could not be read or checked
};

enum class OutputFormat { Table, Csv, Json };

// Writes the results as they come, one row at a time, so that the output
// of a file of any length needs the same memory.
class ResultWriter {
public:
    virtual ~ResultWriter() = default;
    virtual void Row(const CheckedColumn& column) = 0;
    // The summary goes after the rows: on `out`, or on `err` where it would
    // spoil a CSV table.
    virtual void Finish(const BatchSummary& summary) = 0;
};

std::unique_ptr<ResultWriter> MakeResultWriter(OutputFormat format, std::ostream& out, std::ostream& err);

// "12 columns: 9 OK, 2 NOT OK, 1 rejected"
std::string SummaryLine(const BatchSummary& summary);

}  // namespace punchcheck
