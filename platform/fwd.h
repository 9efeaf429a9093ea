/*
 * Lets headers use these types by pointer or reference without including their definitions, which
 * keeps include chains short and breaks cycles. Code that creates one, reads its members or needs
 * its size must include the defining header.
 */
#pragma once
// Declarations of the engine layer's types, for headers that only name them.
#include <cstdint>
#include <vector>

namespace Engine {

using Bytes = std::vector<std::uint8_t>;

struct Vector2;
struct Vector3;
struct Quaternion;
struct Rect;
struct Ray;

class Console;
class IConsoleSink;

class IWallClock;
class SystemWallClock;
class ManualWallClock;
class ITimeZone;
class SystemTimeZone;
class FixedTimeZone;
class RuleTimeZone;
class Clock;
class Time;

class IHostBehaviour;
class HeadlessHost;

class Behaviour;
class Transform;
class SceneObject;
class SceneObjectRef;
template <class T>
class BehaviourRef;
class Scene;
class SceneGraph;
// An enum class declared without a base type has int underneath and is complete enough to store or
// pass by value. Its definition must keep int, or the two declarations conflict. The enumerators
// are not visible from here.
enum class SceneLoadMode;
class Screen;
class RectTransform;
class Canvas;
enum class CanvasMode;
class Camera;
enum class Projection;
struct Color;
class Graphic;
class Image;
class Label;
class Selectable;
class Button;
class Toggle;
class ToggleGroup;
class CanvasGroup;
class ViewportMask;
class ScrollArea;
class VerticalLayout;
// The definition must take a parameter pack as well; the pack may be empty, so UiEvent<> is a
// valid type.
template <class... Args>
class UiEvent;
struct PointerEvent;
class PointerInput;
class IPointerListener;
struct PointerEventData;
class EventSystem;
struct RaycastResult;
struct DrawItem;
class NumberCulture;

class Asset;
class TextAsset;
class TemplateAsset;
class SpriteAsset;
class AudioClip;
class SceneInstance;
class AssetOperation;
class AssetHandle;
class IAssetStore;
class ContentAssetStore;
class TemplateRegistry;
class Assets;

class IFileStorage;
class DiskFileStorage;
class Storage;

class IFramePump;
class FramePumps;
class Subscription;
template <class... Args>
class CallbackList;
class RealtimeQueue;

enum class AdKind;
enum class AdNotice;
struct AdScript;
class IAdSdk;
class FakeAdSdk;
class Ads;

struct ProductDefinition;
struct PurchaseResult;
struct PurchaseScript;
class IPurchaseService;
class FakePurchaseService;
class Purchases;

class IRatePrompt;
class FakeRatePrompt;
class RatePrompts;

}  // namespace Engine
