// TabButton: a kit button for a tab, its title and outline labels coloured by state, held pressed while
// its tab is the open one (IsPressed). A TabGroup keeps one of a row pressed.
#pragma once

#include "app/widgets/text_colored_button.h"
#include "engine/ui/button.h"

namespace app {

class TabButton : public TextColoredButton<engine::Button> {
public:
    static void DescribeFields(engine::FieldList<TabButton>& f) { DescribeTextFields(f); }
};

}  // namespace app
