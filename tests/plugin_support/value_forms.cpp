/*
 * Rewrites every value of a configuration XML into one form by walking the parsed tree, so tests
 * can check that plug-ins read text and CDATA alike.
 */
#include "value_forms.h"

#include <utility>

#include "plugin_sdk/xml_value.h"
#include "xml/xml_reader.h"
#include "xml/xml_writer.h"

namespace vx::testing {
namespace {

void PutValuesAs(ValueForm form, xml::Node& element) {
    if (HoldsValue(element)) {
        std::wstring value = ElementValue(element);
        // Every text and CDATA node is removed, each loop running until none is left, so the
        // element ends with a single value node of the chosen form.
        for (xml::NodeType node : {xml::NodeType::Text, xml::NodeType::CData})
            while (element.RemoveFirst(node)) {
            }
        if (form == ValueForm::kText) element.AddText(std::move(value));
        else element.AddCData(std::move(value));
    }
    for (xml::Node& child : element.Elements()) PutValuesAs(form, child);
}

}  // namespace

std::wstring WithValuesAs(ValueForm form, const std::wstring& xml) {
    xml::ParseResult parsed = xml::ParseText(xml);
    if (!parsed) return xml;
    PutValuesAs(form, *parsed.root);
    return xml::ToXmlString(*parsed.root);
}

const char* FormName(ValueForm form) { return form == ValueForm::kText ? "element text" : "CDATA"; }

}  // namespace vx::testing
