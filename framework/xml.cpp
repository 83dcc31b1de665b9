/*
 * Wraps pugixml so that parse errors and bad paths end in a log line and an empty result. GetText
 * and GetInt query through Select, where XPath exceptions are caught. Views are copied into
 * strings before pugixml sees them, because it expects terminated text.
 */
#include "framework/xml.h"

#include <exception>

#include "engine/log.h"
#include "framework/util.h"

namespace tapsmith {

std::unique_ptr<pugi::xml_document> CXml::ParseXml(std::string_view text) {
  if (text.empty()) return nullptr;
  auto doc = std::make_unique<pugi::xml_document>();
  // load_buffer works on its own copy, so the document does not depend on the caller's text
  // afterwards.
  pugi::xml_parse_result result = doc->load_buffer(text.data(), text.size());
  if (!result) {
    engine::Log::Error(std::string("XML: ") + result.description() + " at offset " + std::to_string(result.offset));
    return nullptr;
  }
  return doc;
}

pugi::xpath_node_set CXml::Select(const pugi::xml_node& node, std::string_view path) {
  if (!node || path.empty()) return {};
  try {
    // Throws for a malformed path and also for one that yields no node set, such as "count(a)".
    return node.select_nodes(std::string(path).c_str());
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("XML: invalid path: ") + e.what());
    return {};
  }
}

std::string CXml::InnerText(const pugi::xml_node& node) {
  if (!node) return {};
  // The XPath string value: every descendant text in document order.
  const pugi::xpath_query stringValue("string(.)");
  return stringValue.evaluate_string(pugi::xpath_node(node));
}

std::string CXml::GetText(const pugi::xml_node& node, std::string_view path) {
  pugi::xpath_node_set nodes = Select(node, path);
  if (nodes.empty()) return {};
  const pugi::xpath_node& first = nodes.first();
  // A path such as "asset/@id" selects an attribute, whose node() is empty, so InnerText would
  // return nothing.
  if (first.attribute()) return first.attribute().value();
  return InnerText(first.node());
}

int CXml::GetInt(const pugi::xml_node& node, std::string_view path) {
  pugi::xpath_node_set nodes = Select(node, path);
  if (nodes.empty()) return 0;
  std::string text = GetText(node, path);
  // Numbers beyond 32 bits, such as "3000000000", fail too and are logged.
  if (int value = 0; CUtil::TryParseInt(text, value)) return value;
  if (!text.empty()) engine::Log::Info("정수가 아닙니다. : " + text);
  return 0;
}

std::string CXml::GetAttribute(const pugi::xml_node& node, std::string_view name) {
  if (!node || name.empty()) return {};
  pugi::xml_attribute attribute = node.attribute(std::string(name).c_str());
  return attribute ? attribute.value() : std::string();
}

}  // namespace tapsmith
