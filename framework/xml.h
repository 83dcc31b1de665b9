#pragma once
// XML reading helpers over pugixml documents. Paths are XPath expressions
// relative to the given node ("id", "Assets/asset"). Nothing throws: a
// document that is not well-formed, an invalid path or a missing node gives
// none (or the documented default).
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace tapsmith {

class CXml {
 public:
  // None for an empty text or one that is not well-formed XML (the parse
  // error is logged).
  static std::unique_ptr<pugi::xml_document> ParseXml(std::string_view text);
  // Every node the path selects under `node`, in document order; empty for
  // no node, an empty path or an invalid one.
  static pugi::xpath_node_set Select(const pugi::xml_node& node, std::string_view path);
  // The inner text (all descendant text, in order) of the first node the
  // path selects; empty when nothing is selected.
  static std::string GetText(const pugi::xml_node& node, std::string_view path);
  // The selected node's inner text as a 32-bit integer; 0 when nothing is
  // selected or the text is no integer (then logged unless empty).
  static int GetInt(const pugi::xml_node& node, std::string_view path);
  // The attribute's value; empty for no node, no name or no such attribute.
  static std::string GetAttribute(const pugi::xml_node& node, std::string_view name);
  static std::string InnerText(const pugi::xml_node& node);
};

}  // namespace tapsmith
