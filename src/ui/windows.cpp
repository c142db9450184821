#include "windows.h"

#include "window_registry.h"

#include "ui/filter/delete_dialog.h"
#include "ui/filter/getchoiceextend_dialog.h"
#include "ui/filter/getchoiceextend_plus_dialog.h"
#include "ui/filter/savestyle_dialog.h"
#include "ui/filter/type_chooser_dialog.h"
#include "ui/filter/tzgl_window.h"
#include "ui/formula/addselfzb_dialog.h"
#include "ui/formula/fzsr_dialog.h"
#include "ui/shell/addrec_dialog.h"
#include "ui/shell/changecpstyle_dialog.h"
#include "ui/shell/main_window.h"
#include "ui/shell/set_window.h"
#include "ui/shell/showpic_window.h"
#include "ui/shell/sjkgx_window.h"

namespace ternivo::ui {

void register_windows(window_registry& windows) {
    windows.add<Tf_main>("Tf_main");
    windows.add<Tf_sjkgx>("Tf_sjkgx");
    windows.add<Tf_changecpstyle>("Tf_changecpstyle");
    windows.add<Tf_addrec>("Tf_addrec");
    windows.add<Tf_fzsr>("Tf_fzsr");
    windows.add<Tf_addselfzb>("Tf_addselfzb");
    windows.add<Tf_set>("Tf_set");
    windows.add<Tf_tzgl>("Tf_tzgl");
    windows.add<Tf_getchoiceextend>("Tf_getchoiceextend");
    windows.add<Tf_specsele>("Tf_specsele");
    windows.add<Tf_showpic>("Tf_showpic");
    windows.add<Tf_getchoiceextend_plus>("Tf_getchoiceextend_plus");
    windows.add<Tf_savestyle>("Tf_savestyle");
    windows.add<Tf_delete>("Tf_delete");
}

} // namespace ternivo::ui
