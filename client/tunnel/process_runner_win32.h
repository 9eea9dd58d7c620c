// Children started with CreateProcessW, pipes and named events behind IProcessRunner.
#pragma once

#include "process_runner.h"

std::unique_ptr<IProcessRunner> CreateSystemProcessRunner();
