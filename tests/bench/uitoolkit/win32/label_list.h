// The list the toolkit's timings measure: `rows` label rows of 24 pixels, as long as the client's node rows.
#pragma once

#include "UIlib.h"

#include <string>

inline ZelUI::CListUI* NewLabelList(int rows)
{
    auto* list = new ZelUI::CListUI;
    for (int i = 0; i < rows; ++i) {
        auto* row = new ZelUI::CListLabelElementUI;
        row->SetText((L"香港-高速节点 " + std::to_wstring(i) + L"  延迟 35ms").c_str());
        row->SetFixedHeight(24);
        list->Add(row);
    }
    return list;
}
