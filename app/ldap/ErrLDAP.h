#pragma once

#include "AppError.h"

// A refused or failed directory bind; the login shows its text to the user.
class ErrLDAP : public AppError
{
public:
    using AppError::AppError;
};
