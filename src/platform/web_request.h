#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/routine.h"

// What every request keeps to. Seconds of real time: the network does not run on the game clock.
struct WebLimits {
    double connectTimeout = 10.0;               // to open the connection
    double readTimeout = 10.0;                  // for each read or write of the exchange
    double deadline = 30.0;                     // for the whole request, from its start
    size_t maxBodyBytes = size_t{1024} * 1024;  // a longer answer is an error, never cut short
};

// An HTTP or HTTPS GET on a worker thread, awaited by a routine:
//     WebRequest request = WebRequest::Get(url);
//     co_await request;
//     if (request.error().empty()) Use(request.text());
// The result is read on the main thread once isDone(); a frame never waits for it. Dropping an
// unfinished request (its routine ended, the scene changed) cancels it: the worker holds only the
// request's shared state, never the request or its routine.
class WebRequest {
  public:
    struct State;

    // The URL's path and query must already be percent-encoded. A run forced offline fails every
    // request at once with the error "offline".
    static WebRequest Get(const std::string& url);
    // A request that is answered already: a local service speaking like a remote one.
    static WebRequest Answered(std::string text);

    WebRequest(WebRequest&& other) noexcept;
    WebRequest& operator=(WebRequest&& /*other*/) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    bool isDone() const;
    // Both empty until done. error() is empty on success, else says why: no connection, a
    // time-out, a body over the cap, a status other than 2xx ("HTTP 500"), a cancel. It never
    // holds the URL, which may carry a secret.
    const std::string& error() const;
    const std::string& text() const;
    // The answer's HTTP status, 0 when none came.
    int responseCode() const;

    WaitUntil operator co_await() const;

    // Applies to requests started afterwards.
    static void SetLimits(const WebLimits& limits);
    static WebLimits limits();
    // Ends every request in flight with the error "cancelled" (quit, engine reset).
    static void CancelAll();
    // Blocks until no worker runs, for at most timeoutSeconds of real time; false when some still
    // do (they are left to finish on their own: they touch only their own state).
    static bool WaitIdle(double timeoutSeconds);

  private:
    explicit WebRequest(std::shared_ptr<State> state);
    void Cancel();

    std::shared_ptr<State> state_;
};
