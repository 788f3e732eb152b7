// The system product's UUID from the management service, one input of the machine identifier.
#pragma once

#include <string>

// As the service reports it; empty when the service cannot be asked.
std::wstring GetSystemUuid();
