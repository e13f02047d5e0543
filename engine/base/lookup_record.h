#pragma once
// The look-ups the game makes of resources and of nodes it requires, for the resource contract.

#include <functional>
#include <string_view>

namespace engine {

enum class LookupKind { Resource, Node };

/// Told of every resource path resolved through the search paths and of every required node
/// looked up with Node::find, with whether it was found. Tests use it to check that the shipped
/// resources hold everything the code asks for.
using LookupObserver = std::function<void(LookupKind kind, std::string_view what, bool found)>;

/// Installs the observer (an empty function removes it).
void setLookupObserver(LookupObserver observer);
/// Reports one look-up to the observer, if there is one. Cheap when there is none.
void noteLookup(LookupKind kind, std::string_view what, bool found);

}  // namespace engine
