// The windows of the fixed assets.
#include "app/Janelas.h"

#include "payables/screens/T_frmImobCad.h"
#include "payables/screens/T_frmimobgrp.h"
#include "payables/screens/T_frmimobilizados.h"

namespace app {

void janelasImobilizado(std::vector<Janela>& l)
{
    l.push_back(janela<T_frmimobilizados>(
        QStringLiteral("T_frmimobilizados"), [] { return std::make_unique<T_frmimobilizados>(); },
        [](T_frmimobilizados& w) { w.btselecionaClick(); }));
    // As "&Inserir" opens it.
    l.push_back(janela<T_frmImobCad>(QStringLiteral("T_frmImobCad")));
    l.push_back(janela<T_frmimobgrp>(QStringLiteral("T_frmimobgrp")));
}

} // namespace app
