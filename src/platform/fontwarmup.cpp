#include "platform/fontwarmup.h"

#include <QFontDatabase>
#include <QStringList>
#include <fontconfig/fontconfig.h>

namespace zelvo {

FontWarmUp::FontWarmUp()
    : m_thread([application = m_application.get_future()]() mutable {
          // fontconfig keeps one configuration per process: Qt takes this one.
          FcInit();
          if (application.get())
              QFontDatabase::families();
      })
{
}

void FontWarmUp::applicationReady()
{
    if (!m_told) {
        m_told = true;
        m_application.set_value(true);
    }
}

FontWarmUp::~FontWarmUp()
{
    if (!m_told)
        m_application.set_value(false);
    m_thread.join();
}

} // namespace zelvo
