#pragma once

#include <exception>

// Ends the running handler without a further message: the user has already
// been told (the error box of OpenChecked) or chose to stop. Handlers that show
// AppError texts let it pass; the top level ignores it.
class SilentAbort : public std::exception
{
public:
    const char *what() const noexcept override { return "silent abort"; }
};
