#include "platform/cups_job.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace punchcheck {

namespace {

// Large enough to keep the connection busy, small enough that a failure
// part-way through a report is noticed before the document is all sent.
constexpr size_t ChunkBytes = size_t{16} * 1024;

std::string LastCupsError(const std::string& fallback) {
    const char* text = cupsLastErrorString();
    if (cupsLastError() <= IPP_STATUS_OK_CONFLICTING || text == nullptr || *text == '\0') return fallback;
    return text;
}

bool Failed(ipp_status_t status) { return status > IPP_STATUS_OK_CONFLICTING; }

struct HttpCloser {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpCloser>;

struct DestFreer {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Destination = std::unique_ptr<cups_dest_t, DestFreer>;

struct InfoFreer {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using DestinationInfo = std::unique_ptr<cups_dinfo_t, InfoFreer>;

// A connection of this job's own to the scheduler that the environment
// names now: the server is read afresh, so that a scheduler restarted or
// changed since the last job is reached, not a connection kept from before.
Connection Connect() {
    cupsSetServer(nullptr);
    const char* server = cupsServer();
    Connection http(httpConnect2(server, ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr));
    if (!http) {
        throw PrinterError(std::string("cannot reach the print service at ") + server + ": no scheduler answers there");
    }
    return http;
}

const char* Option(const cups_dest_t& dest, const char* name) {
    return cupsGetOption(name, dest.num_options, dest.options);
}

// The reason the destination cannot take a job now, or an empty text.
std::string StateProblem(const cups_dest_t& dest) {
    const char* message = Option(dest, "printer-state-message");
    const std::string said = message != nullptr && *message != '\0' ? std::string(": ") + message : "";
    const char* accepting = Option(dest, "printer-is-accepting-jobs");
    if (accepting != nullptr && std::strcmp(accepting, "false") == 0) {
        return std::string("the printer ") + dest.name + " is not accepting jobs" + said;
    }
    const char* state = Option(dest, "printer-state");
    if (state != nullptr && std::atoi(state) == IPP_PSTATE_STOPPED) {
        return std::string("the printer ") + dest.name + " is stopped" + said;
    }
    return {};
}

Destination Lookup(http_t* http, const std::string& name) {
    Destination dest(cupsGetNamedDest(http, name.empty() ? nullptr : name.c_str(), nullptr));
    if (!dest) throw PrinterError(LastCupsError(name.empty() ? "there is no default printer" : "there is no printer " + name));
    const std::string problem = StateProblem(*dest);
    if (!problem.empty()) throw PrinterError(problem);
    return dest;
}

}  // namespace

void FindCupsDestination(std::string& destination) {
    const Connection http = Connect();
    destination = Lookup(http.get(), destination)->name;
}

void SubmitCupsJob(const CupsJob& job, std::string_view document) {
    Connection http = Connect();
    const Destination dest = Lookup(http.get(), job.destination);
    const DestinationInfo info(cupsCopyDestInfo(http.get(), dest.get()));
    if (!info) throw PrinterError(LastCupsError("cannot read the printer's capabilities"));

    cups_option_t* options = nullptr;
    int optionCount = 0;
    if (job.copies > 1) optionCount = cupsAddOption("copies", std::to_string(job.copies).c_str(), optionCount, &options);
    int jobId = 0;
    const ipp_status_t created =
        cupsCreateDestJob(http.get(), dest.get(), info.get(), &jobId, job.title.c_str(), optionCount, options);
    cupsFreeOptions(optionCount, options);
    if (Failed(created) || jobId <= 0) throw PrinterError(LastCupsError("the printer did not create the job"));

    // From here on a failure leaves a job behind. It is cancelled and
    // purged (cupsCancelJob2 with purge, where cupsCancelDestJob would keep
    // it in the list of finished jobs), on a fresh connection when the
    // first one was given up part-way.
    const auto abandon = [&](const std::string& why) {
        try {
            if (!http) http = Connect();
            cupsCancelJob2(http.get(), dest->name, jobId, 1);
        } catch (const PrinterError&) {
            // The scheduler is gone: the job it held went with it. The
            // failure told is the one that made the job useless.
        }
        return PrinterError(why);
    };

    if (cupsStartDestDocument(http.get(), dest.get(), info.get(), jobId, job.title.c_str(), job.format.c_str(), 0,
                              nullptr, 1) != HTTP_STATUS_CONTINUE) {
        throw abandon(LastCupsError("the printer did not take the document"));
    }
    for (size_t sent = 0; sent < document.size(); sent += ChunkBytes) {
        const size_t length = std::min(ChunkBytes, document.size() - sent);
        const http_status_t status = job.write(http.get(), document.data() + sent, length);
        if (status != HTTP_STATUS_CONTINUE) {
            const std::string said = LastCupsError("");
            const std::string cut = "the document was cut off after " + std::to_string(sent) + " of " +
                                    std::to_string(document.size()) + " bytes (" + httpStatus(status) + ")";
            // Closing the connection without ending the document is what
            // tells the scheduler that the document is incomplete: ending it
            // would hand the part sent so far to the printer.
            httpShutdown(http.get());
            http.reset();
            std::string why = said;
            if (!why.empty()) why += "; ";
            why += cut;
            throw abandon(why);
        }
    }
    if (Failed(cupsFinishDestDocument(http.get(), dest.get(), info.get()))) {
        throw abandon(LastCupsError("the printer did not confirm the document"));
    }
}

void SubmitCupsPdf(const std::string& destination, const std::string& title, int copies, std::string_view document) {
    CupsJob job;
    job.destination = destination;
    job.title = title;
    job.copies = copies;
    SubmitCupsJob(job, document);
}

}  // namespace punchcheck
