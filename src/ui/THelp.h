// The help component the windows place: the help of TCustomHelp under the name they use.
#pragma once

#include "TCustomHelp.h"

class THelp : public TCustomHelp
{
    Q_OBJECT

  public:
    using TCustomHelp::TCustomHelp;
};
