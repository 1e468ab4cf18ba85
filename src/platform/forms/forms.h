// The window runtime's public header: what windows, the frame and the renderer use.
#pragma once

#include "platform/forms/control.h"
#include "platform/forms/errors.h"
#include "platform/forms/form.h"
#include "platform/forms/keys.h"
#include "platform/forms/menu.h"
#include "platform/forms/registry.h"
#include "platform/forms/runtime.h"
#include "platform/forms/scripted_ui.h"
#include "platform/forms/ui_services.h"
